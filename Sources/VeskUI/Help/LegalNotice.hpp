/*
 * Holds the legal notices as a compile-time table and finds a notice's row by using its enum value
 * as the index, with no search. The enum and the table therefore have to change together.
 */
#pragma once

// The seven legal notices, in the order the legal sheet shows them, each with its symbol and its
// Portuguese source text.

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <string_view>

namespace kestrune {

KESTRUNE_ENUM(LegalNotice, independent, asIs, lightsMemory, dictation, permissions, community, free);

// Both views point at string literals, which live as long as the program, so a copied row stays
// valid.
struct LegalNoticeRow {
    LegalNotice notice;
    std::string_view symbolName;
    std::string_view text;
};

// Rows follow the order of `LegalNotice`: a row out of place would give one notice the symbol and
// text of another.
inline constexpr std::array<LegalNoticeRow, 7> legalNoticeRows{{
    {LegalNotice::independent, "building.2",
     "Projeto independente, sem vínculo com a marca de teclados VESK, com o fabricante do teclado nem com as "
     "outras marcas citadas, que pertencem a seus donos."},
    {LegalNotice::asIs, "shield.lefthalf.filled",
     "O app é oferecido como está, sem garantia de nenhum tipo."},
    {LegalNotice::lightsMemory, "memorychip",
     "As luzes gravam na memória permanente do teclado, que tem desgaste. O app limita as gravações."},
    {LegalNotice::dictation, "mic",
     "O ditado reconhece a fala neste computador, sem enviar nada. O app não grava áudio nem texto."},
    {LegalNotice::permissions, "hand.raised",
     "O app precisa da permissão para digitar (/dev/uinput ou a tela X) e da do receptor (a regra udev), e "
     "não as usa para registrar o que você digita."},
    {LegalNotice::community, "person.2",
     "O protocolo das luzes veio de pesquisa aberta da comunidade; nenhum código de terceiros foi copiado."},
    {LegalNotice::free, "gift", "O app é gratuito: você não paga nada para usá-lo."},
}};

constexpr const LegalNoticeRow& legalNoticeRow(LegalNotice notice) {
    // `dictation` has the value 3 and so reads the fourth row. The index is not range-checked, so
    // pass only named enumerators.
    return legalNoticeRows[static_cast<std::size_t>(notice)];
}

} // namespace kestrune
