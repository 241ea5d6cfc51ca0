/*
 * Explains in Portuguese why talking to the keyboard's receiver failed and what the user can do
 * about it. The error holds one case, and message hands it to a visitor that writes the sentence,
 * with small helpers for device ids and error codes.
 */
#include "VeskLighting/LightingTransportError.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

// Pads both ids to four hexadecimal digits, so 0x5A and 0x1 read as 005A:0001.
std::string ids(int vendorID, int productID) {
    return fmt::format("{:04X}:{:04X}", vendorID, productID);
}

// An error number as its 32 bits read unsigned, so that a negative code never shows a minus sign.
std::string code(std::int32_t value) {
    // A code of -5 reads as 0xFFFFFFFB.
    return fmt::format("0x{:X}", static_cast<std::uint32_t>(value));
}

// A new error case needs a call operator here before message compiles.
struct DescribeTransportError {
    std::string operator()(const LightingTransportError::DeviceNotFound& e) const {
        return "Dispositivo " + ids(e.vendorID, e.productID) +
               " não encontrado. Confira se o receptor está "
               "plugado e se o teclado está no modo sem fio (veja `vesk-diag list`).";
    }
    // Here the device was found but lacks the needed interface, so the advice is to change the
    // connection rather than to plug something in.
    std::string operator()(const LightingTransportError::VendorInterfaceMissing& e) const {
        return "O dispositivo " + ids(e.vendorID, e.productID) +
               " está conectado, mas não expõe a interface do "
               "fabricante (página de uso 0xFF02). Pelo cabo ou por Bluetooth o canal das luzes é outro e "
               "não é suportado; use o receptor 2.4G.";
    }
    // The code is shown but not interpreted, which is why the text offers both exclusive use and
    // missing permission as causes.
    std::string operator()(const LightingTransportError::OpenFailed& e) const {
        return "Não foi possível abrir a interface do fabricante (erro " + code(e.code) +
               "). Se outro "
               "programa estiver usando o teclado em modo exclusivo, feche-o. Se for falta de permissão, "
               "instale a regra udev do Kestrune para o receptor e conecte-o de novo.";
    }
    std::string operator()(const LightingTransportError::SendFailed& e) const {
        return "Falha ao enviar o pacote ao teclado (erro " + code(e.code) +
               "). O teclado pode ter "
               "dormido ou saído do alcance: aperte uma tecla e tente de novo.";
    }
    // The full stop is added here, so the reason should come without one.
    std::string operator()(const LightingTransportError::InvalidReport& e) const {
        return "Pacote recusado antes de sair: " + e.reason + ".";
    }
    std::string operator()(const LightingTransportError::PermissionDenied&) const {
        return "Sem permissão para abrir o teclado: instale a regra udev do Kestrune, que dá ao usuário "
               "conectado acesso ao receptor, conecte o receptor de novo e rode o comando de novo.";
    }
    // Describes the send that ran out of time; UnusableAfterTimeout describes the sends refused
    // after it, which need a reopened channel.
    std::string operator()(const LightingTransportError::SendTimedOut&) const {
        return "O envio do pacote ao teclado não terminou a tempo. O teclado pode ter dormido ou saído do "
               "alcance: aperte uma tecla e tente de novo.";
    }
    std::string operator()(const LightingTransportError::Closed&) const {
        return "O canal com o teclado já foi fechado.";
    }
    std::string operator()(const LightingTransportError::UnusableAfterTimeout&) const {
        return "Um envio anterior ao teclado travou e nada mais é enviado por este canal. Feche e abra o "
               "canal de novo (no `vesk-diag`, rode o comando outra vez).";
    }
};

} // namespace

std::string LightingTransportError::message() const {
    return std::visit(DescribeTransportError{}, case_);
}

} // namespace kestrune
