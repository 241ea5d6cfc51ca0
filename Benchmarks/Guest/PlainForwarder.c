/* The baseline the device path is measured against: the plainest program that does the same job.
 * It grabs one event node, makes a uinput device with the node's keys, and writes every batch it
 * reads to that device as it came, in one write. No decoding, no suppression, no main loop. */

#include "PlainForwarder.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

enum { batchCapacity = 256 };

static int hasBit(const unsigned long* bits, unsigned code) {
    const unsigned width = 8 * sizeof(unsigned long);
    return (bits[code / width] >> (code % width)) & 1UL;
}

int plainForward(const char* node, const char* name, int readyDescriptor) {
    const int input = open(node, O_RDONLY | O_CLOEXEC);
    const int output = open("/dev/uinput", O_WRONLY | O_CLOEXEC);
    if (input < 0 || output < 0) {
        return 1;
    }
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1];
    memset(keys, 0, sizeof keys);
    if (ioctl(input, EVIOCGBIT(EV_KEY, sizeof keys), keys) < 0) {
        return 1;
    }
    ioctl(output, UI_SET_EVBIT, EV_KEY);
    ioctl(output, UI_SET_EVBIT, EV_MSC);
    ioctl(output, UI_SET_MSCBIT, MSC_SCAN);
    for (unsigned code = 0; code <= KEY_MAX; ++code) {
        if (hasBit(keys, code)) {
            ioctl(output, UI_SET_KEYBIT, code);
        }
    }
    struct uinput_setup setup;
    memset(&setup, 0, sizeof setup);
    setup.id.bustype = BUS_VIRTUAL;
    strncpy(setup.name, name, UINPUT_MAX_NAME_SIZE - 1);
    if (ioctl(output, UI_DEV_SETUP, &setup) < 0 || ioctl(output, UI_DEV_CREATE) < 0 ||
        ioctl(input, EVIOCGRAB, 1) < 0) {
        return 1;
    }
    const char ready = 'r';
    if (write(readyDescriptor, &ready, 1) != 1) {
        return 1;
    }
    close(readyDescriptor);
    struct input_event batch[batchCapacity];
    for (;;) {
        const ssize_t count = read(input, batch, sizeof batch);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        if (write(output, batch, (size_t)count) != count) {
            break;
        }
    }
    ioctl(output, UI_DEV_DESTROY);
    return 0;
}
