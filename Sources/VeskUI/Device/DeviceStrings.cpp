#include "VeskUI/Device/DeviceStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry deviceRows[] = {
    {"Renomear o teclado", {"Rename the keyboard", "Renombrar el teclado"}},
    {"Nome do teclado", {"Keyboard name", "Nombre del teclado"}},
    {"Aperte uma tecla no R38", {"Press a key on the R38", "Pulsa una tecla en el R38"}},
    {"Conecte o R38 pelo cabo ou pelo receptor 2.4G.",
     {"Connect the R38 with the cable or the 2.4G receiver.",
      "Conecta el R38 con el cable o con el receptor 2.4G."}},
    {"Nenhum teclado encontrado", {"No keyboard found", "No se encontró ningún teclado"}},
    {"Sem o Monitoramento de Entrada não dá para detectar. Escolha na lista.",
     {"Without Input Monitoring it can't be detected. Pick it from the list.",
      "Sin Monitorización de entrada no se puede detectar. Elígelo en la lista."}},
    {"É este", {"This one", "Es este"}},
    {"É este: %@", {"This one: %@", "Es este: %@"}},
};

} // namespace

TranslationTable DeviceStrings::table() {
    return deviceRows;
}

} // namespace kestrune
