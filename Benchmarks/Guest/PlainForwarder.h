#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Forwards `node` to a new uinput device called `name` until the node goes; writes one byte to
 * `readyDescriptor` once the node is grabbed and the device made. 0 on an orderly end. */
int plainForward(const char* node, const char* name, int readyDescriptor);

#ifdef __cplusplus
}
#endif
