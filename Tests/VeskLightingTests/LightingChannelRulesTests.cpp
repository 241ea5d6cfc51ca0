// The pure rules of the lighting channel: failure texts, which interface is opened, which input is
// taken, which output may leave.

#include "LightingTestValues.hpp"
#include "VeskLighting/Channel/HIDInterfaceDescription.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Channel/HIDOutputReport.hpp"
#include "VeskLighting/Channel/LightingInputFilter.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Failures/LightingTransportError.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"
#include "VeskLighting/Protocol/WritePacketShape.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::bytesOf;
using testing::hexOf;
using Error = LightingTransportError;

// Device IDs are padded to four upper-case digits, so 0x5 appears as 0005. Error codes are printed
// as the unsigned form of the 32-bit value without padding: 31 is 0x1F, and -1 is 0xFFFFFFFF
// instead of a minus sign.
TEST(LightingTransportErrorTest, SentencesShowIdentifiersAndCodesInFixedHexadecimal) {
    const struct {
        Error error;
        std::string_view starts;
    } cases[] = {
        {Error::DeviceNotFound{0x3554, 0xFA09},
         "Dispositivo 3554:FA09 não encontrado. Confira se o receptor"},
        {Error::DeviceNotFound{0x5, 0x1A}, "Dispositivo 0005:001A não encontrado."},
        {Error::VendorInterfaceMissing{0x3554, 0xFA09},
         "O dispositivo 3554:FA09 está conectado, mas não expõe"},
        {Error::OpenFailed{static_cast<std::int32_t>(0xE00002C5)},
         "Não foi possível abrir a interface do fabricante (erro 0xE00002C5). Se outro programa"},
        {Error::SendFailed{31},
         "Falha ao enviar o pacote ao teclado (erro 0x1F). O teclado pode ter dormido"},
        {Error::SendFailed{-1}, "Falha ao enviar o pacote ao teclado (erro 0xFFFFFFFF)."},
    };
    for (const auto& c : cases) {
        // Only the beginning is compared, which leaves the advice at the end of the sentence free
        // to change. The full text is printed when a row fails.
        EXPECT_TRUE(LightingFailureText::text(c.error, AppLanguage::portuguese).starts_with(c.starts))
            << LightingFailureText::text(c.error, AppLanguage::portuguese);
    }
    // The reason is inserted as it stands and the sentence adds the full stop, so a reason should
    // not bring its own.
    EXPECT_EQ(LightingFailureText::text(Error(Error::InvalidReport{"soma de verificação incorreta"}),
                                        AppLanguage::portuguese),
              "Pacote recusado antes de sair: soma de verificação incorreta.");
    EXPECT_EQ(LightingFailureText::text(Error(Error::Closed{}), AppLanguage::portuguese),
              "O canal com o teclado já foi fechado.");
}

// The same number in two different cases is not equal: a failed send with code 5 differs from a
// failed opening with code 5. Other tests rely on this when they compare whole errors.
TEST(LightingTransportErrorTest, EqualityComparesCaseAndPayload) {
    EXPECT_EQ(Error(Error::SendFailed{5}), Error(Error::SendFailed{5}));
    EXPECT_NE(Error(Error::SendFailed{5}), Error(Error::OpenFailed{5}));
    EXPECT_NE(Error(Error::DeviceNotFound{1, 2}), Error(Error::DeviceNotFound{1, 3}));
    EXPECT_NE(Error(Error::Closed{}), Error(Error::SendTimedOut{}));
}

// Builds a description in which only the usages, location and product vary. The vendor ID is fixed
// and the report sizes are left unknown; a test that needs a size sets it afterwards.
HIDInterfaceDescription interface(std::vector<HIDInterfaceDescription::Usage> usages,
                                  std::optional<int> location, int product = 0xFA09) {
    return {.vendorID = 0x3554,
            .productID = product,
            .productName = "Receiver",
            .locationID = location,
            .usages = std::move(usages),
            .maxInputReportSize = std::nullopt,
            .maxOutputReportSize = std::nullopt};
}

// These are HID usage page and usage pairs: a keyboard, consumer controls, and a page from the
// range that the HID standard leaves to vendors.
const HIDInterfaceDescription::Usage keys{0x01, 0x06};
const HIDInterfaceDescription::Usage media{0x0C, 0x01};
const HIDInterfaceDescription::Usage vendor{0xFF02, 0x01};

// The answer is an index into the list, not a location. An interface qualifies when its IDs match
// and one of its usages is on the vendor page, even beside a keyboard usage. Among those the
// lowest location wins: 4 beats 9. An unknown location ranks behind a known one, and a tie keeps
// the earlier entry. In the last row the interface at location 1 belongs to another product, so
// index 1 is chosen.
TEST(VendorInterfaceSelectorTest, ChoosesTheVendorPageInterfaceWithTheLowestLocation) {
    const struct {
        std::vector<HIDInterfaceDescription> interfaces;
        std::size_t chosen;
    } cases[] = {
        {{interface({keys}, 1), interface({media}, 2), interface({vendor}, 3)}, 2},
        {{interface({vendor}, 3), interface({keys}, 1), interface({media}, 2)}, 0},
        {{interface({keys, vendor}, 9), interface({vendor}, 4)}, 1},
        {{interface({vendor}, std::nullopt), interface({vendor}, 7)}, 1},
        {{interface({vendor}, std::nullopt), interface({vendor}, std::nullopt)}, 0},
        {{interface({vendor}, 5), interface({vendor}, 5)}, 0},
        {{interface({vendor}, 1, 0xFA0A), interface({vendor}, 2)}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VendorInterfaceSelector::choose(c.interfaces, 0x3554, 0xFA09), c.chosen);
    }
}

// When the IDs match but no interface has the vendor page, the device is present and only its
// interface is missing. When no IDs match, or the list is empty, the device itself is reported as
// not found.
TEST(VendorInterfaceSelectorTest, TellsAMissingDeviceFromAMissingVendorInterface) {
    const std::vector cable{interface({keys}, 1), interface({media}, 2)};
    EXPECT_EQ(VendorInterfaceSelector::choose(cable, 0x3554, 0xFA09).error(),
              Error(Error::VendorInterfaceMissing{0x3554, 0xFA09}));
    EXPECT_EQ(VendorInterfaceSelector::choose(cable, 0x1234, 0x5678).error(),
              Error(Error::DeviceNotFound{0x1234, 0x5678}));
    EXPECT_EQ(VendorInterfaceSelector::choose({}, 0x3554, 0xFA09).error(),
              Error(Error::DeviceNotFound{0x3554, 0xFA09}));
}

TEST(LightingInputFilterTest, TakesOnlyVendorReportsOfTheReportLength) {
    // The same report in its two forms: twenty bytes begin with the report ID 0x13, and nineteen
    // are the same bytes without it. The filter puts the ID back, so later code sees a single
    // form.
    std::vector<std::uint8_t> twenty = bytesOf("13 44 0A 00 0E 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 00");
    std::vector<std::uint8_t> nineteen(twenty.begin() + 1, twenty.end());

    EXPECT_EQ(LightingInputFilter::accept(0x13, nineteen), LightingInputFilter::accept(0x13, twenty));
    // The comparison above would also hold if both were refused, so acceptance is checked on its
    // own before the value is read.
    ASSERT_TRUE(LightingInputFilter::accept(0x13, nineteen));
    EXPECT_EQ(hexOf(*LightingInputFilter::accept(0x13, nineteen)), hexOf(twenty));

    // At twenty bytes the first one must be the report ID itself; 0x12 there is refused although
    // the ID passed alongside is right.
    auto otherFirstByte = twenty;
    otherFirstByte[0] = 0x12;
    EXPECT_FALSE(LightingInputFilter::accept(0x13, otherFirstByte));
    EXPECT_FALSE(LightingInputFilter::accept(0x14, twenty));
    // Lengths other than 19 and 20 are refused even when the ID and the first byte both match.
    EXPECT_FALSE(LightingInputFilter::accept(0x13, std::vector<std::uint8_t>(8, 0x13)));
    EXPECT_FALSE(LightingInputFilter::accept(0x13, std::vector<std::uint8_t>(64, 0x13)));

    // The scrubbing form clears the caller's buffer even when it refuses the report, so refused
    // input does not linger there.
    auto scrubbed = otherFirstByte;
    EXPECT_FALSE(LightingInputFilter::acceptAndScrub(0x13, scrubbed));
    EXPECT_EQ(scrubbed, std::vector<std::uint8_t>(20, 0));
}

// The described size can only raise the buffer: unknown and 20 both give 64, while 128 is used as
// it is.
TEST(LightingInputFilterTest, ReceiveBufferIsAtLeastSixtyFourBytes) {
    auto described = interface({vendor}, 1);
    EXPECT_EQ(HIDLightingTransport::receiveBufferSize(described), 64u);
    described.maxInputReportSize = 20;
    EXPECT_EQ(HIDLightingTransport::receiveBufferSize(described), 64u);
    described.maxInputReportSize = 128;
    EXPECT_EQ(HIDLightingTransport::receiveBufferSize(described), 128u);
}

// A packet with its checksum made right after the given changes.
std::vector<std::uint8_t> packet(LightingReport bytes, std::map<std::size_t, std::uint8_t> changes = {},
                                 bool fixChecksum = true) {
    for (const auto& [offset, value] : changes) {
        bytes[offset] = value;
    }
    // Most cases need a correct checksum, or they would be refused for that before the rule under
    // test is reached. Passing false leaves the old sum in place to test the checksum rule itself.
    if (fixChecksum) {
        // The last byte, 19, holds the sum over the 19 bytes before it.
        bytes[19] = LightingChecksum::sum(std::span(bytes).first(19));
    }
    return {bytes.begin(), bytes.end()};
}

// If the command had no read request, value() would throw and the test using it would fail.
LightingReport readRequest(LightingCommand command) {
    return LightingPacket::readRequest(command).value().bytes();
}

// Cuts a block that is zero apart from its signature into packets of up to 14 data bytes, starting
// at packet offset 5. Nine full packets carry 126 bytes, so index 9 is the last one and carries
// only the two signature bytes, at offsets 5 and 6.
LightingReport blockPacket(std::size_t index) {
    std::array<std::uint8_t, 128> block{};
    block[126] = 0x5A;
    block[127] = 0xA5;
    return writeTransfer(LightingCommand::writeLEDBlock, block)[index].bytes();
}

// The table's 378 bytes fill exactly 27 packets of 14, so index 26 is the last one and, unlike the
// end of a block, is full.
LightingReport keyColorPacket(std::size_t index) {
    const std::array<std::uint8_t, 378> table{};
    return writeTransfer(LightingCommand::writeKeyColors, table)[index].bytes();
}

// Every row breaks one rule of a packet and expects the exact reason. Byte 0 is the report ID, 1
// the command, 2 the total and 3 the index. Changing byte 10 of a read request gives two different
// answers: with the old sum the checksum is blamed, and with a corrected sum the shape is, so the
// checksum is checked first. Command codes in these reasons are lower case and unpadded, 0x5 and
// 0xab.
TEST(HIDOutputReportTest, RefusesEveryShapeTheProtocolDoesNotDocument) {
    const std::string blockShape = std::string(WritePacketShape::ledBlock().message);
    const std::string readShape =
        "pedido de leitura fora da forma documentada (total 1, índice 0, sub 0, sem dados)";
    const std::string tableShape =
        "pacote 0x02 fora da forma confirmada no teclado (total 27, índice 0 a 26, sub 0, 14 bytes em todos)";
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {std::vector<std::uint8_t>(19, 0x13), "tamanho 19, esperado 20"},
        {packet(readRequest(LightingCommand::readOnline), {{0, 0x12}}),
         "ID de relatório 0x12 em vez de 0x13"},
        {packet(readRequest(LightingCommand::readOnline), {{1, 0x05}}),
         "comando 0x5 fora da lista permitida"},
        {packet(readRequest(LightingCommand::readOnline), {{1, 0xAB}}),
         "comando 0xab fora da lista permitida"},
        {packet(readRequest(LightingCommand::readOnline), {{10, 1}}, false), "soma de verificação incorreta"},
        {packet(readRequest(LightingCommand::readOnline), {{10, 1}}), readShape},
        {packet(readRequest(LightingCommand::readLEDBlock), {{2, 2}}), readShape},
        {packet(readRequest(LightingCommand::readKeyColors), {{4, 0x10}}), readShape},
        {packet(blockPacket(9), {{7, 1}}),
         "o último pacote 0x4 tem bytes diferentes de zero depois do final"},
        {packet(blockPacket(9), {{5, 0xA5}, {6, 0x5A}}),
         "o último pacote 0x4 não termina num final documentado"},
        {packet(blockPacket(3), {{2, 9}}), blockShape},
        {packet(blockPacket(3), {{4, 0x0D}}), blockShape},
        {packet(blockPacket(3), {{4, 0x1E}}), blockShape},
        {packet(blockPacket(3), {{3, 10}}), blockShape},
        {packet(keyColorPacket(26), {{3, 27}}), tableShape},
        {packet(keyColorPacket(5), {{4, 0x0D}}), tableShape},
    };
    for (const auto& c : cases) {
        const auto made = HIDOutputReport::make(c.bytes, ReportIDFraming::included);
        // Stops at an accepted packet, because error() may not be read when a value is present.
        ASSERT_FALSE(made) << hexOf(c.bytes);
        EXPECT_EQ(made.error(), Error(Error::InvalidReport{c.reason})) << hexOf(c.bytes);
    }
}

TEST(HIDOutputReportTest, KeepsTheBytesOfEachFraming) {
    const auto request = packet(readRequest(LightingCommand::readOnline));
    const auto included = HIDOutputReport::make(request, ReportIDFraming::included).value();
    EXPECT_EQ(included.bytes(), request);
    EXPECT_EQ(included.withReportID(), request);

    // Stripped framing takes the same full packet and drops its leading 0x13. What remains is 19
    // bytes that start with the command, 0x07, and withReportID gives back all twenty. The two
    // framings stay unequal even though they stand for the same packet.
    const auto stripped = HIDOutputReport::make(request, ReportIDFraming::stripped).value();
    EXPECT_EQ(stripped.bytes().size(), 19u);
    EXPECT_EQ(stripped.bytes().front(), 0x07);
    EXPECT_EQ(stripped.withReportID(), request);
    EXPECT_NE(stripped, included);

    // Leaving out the ID byte is allowed for reads alone. These writes are valid packets, as the
    // included framing shows, and are still refused when stripped.
    for (const auto& write : {packet(blockPacket(0)), packet(keyColorPacket(26))}) {
        EXPECT_TRUE(HIDOutputReport::make(write, ReportIDFraming::included));
        EXPECT_EQ(HIDOutputReport::make(write, ReportIDFraming::stripped).error(),
                  Error(Error::InvalidReport{"o enquadramento sem o byte do ID só vale para leituras"}));
    }
    // The short last packet of a block passes when its signature is in order and the rest is zero.
    EXPECT_TRUE(HIDOutputReport::make(packet(blockPacket(9)), ReportIDFraming::included));
}

} // namespace
} // namespace kestrune
