/*
 * Builds the presets for typing numbers and signs and for spreadsheet shortcuts, each one once, on
 * the first call to its function, which then returns a const reference to that same object. Each
 * function passes its labels and summary to `Preset::situation` or `Preset::app` with a
 * captureless lambda that sets the accent, the knob and the key rows on a `PresetBuilder`. Five of
 * them share `operatorColumn`, so an edit there reaches all five. `all` calls
 * `otherNumberPresets`, which calls the remaining presets, so asking for the full list builds the
 * whole group. Labels split by bars run Portuguese, English, Spanish.
 */
#include "VeskPresets/Factory/FactoryNumbers.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

#include <array>
#include <utility>

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

// The four operations on the right-hand column, shared by most of the group.
const std::vector<Row>& operatorColumn() {
    // The keys type plain ASCII, the form that calculators and formulas read, while the labels
    // show the printed signs: Page Up is labelled × but types `*`. The column takes Forward
    // Delete, Page Up, Page Down and End, so a preset that adds it has to keep its own rows off
    // those four controls.
    static const std::vector<Row> rows{
        {forwardDelete, type("/"), "Dividir ÷|Divide ÷|Dividir ÷", amber},
        {pageUp, type("*"), "Multiplicar ×|Multiply ×|Multiplicar ×", amber},
        {pageDown, type("-"), "Subtrair −|Subtract −|Restar −", amber},
        {end, type("+"), "Somar +|Add +|Sumar +", amber},
    };
    // The vector is static, so the reference stays valid after the call and the rows are built
    // once for all the presets that add them.
    return rows;
}

} // namespace

// Tied to two calculator apps by name and bundle ID, unlike `numericKeypad`, which carries the
// same operators but lists no app.
const FactoryPreset& FactoryNumbers::calculator() {
    // A local static is initialised once even if several threads make the first call together. If
    // building it throws, it stays uninitialised and the next call tries again.
    static const FactoryPreset preset = Preset::situation(
        "Calculadora|Calculator|Calculadora", "calculadora", "", PresetCategory::numbers,
        {{"Calculadora", "com.apple.calculator"}, {"Numi", "com.dmitrynikolaev.numi"}},
        {"Operadores ÷ × − + nas teclas da direita, acesos em âmbar, e teclas de função para limpar e "
         "copiar.",
         "Operators ÷ × − + on the right-hand keys, lit amber, with function keys to clear and copy.",
         "Operadores ÷ × − + en las teclas de la derecha, en ámbar, y teclas de función para borrar y "
         "copiar."},
        [](PresetBuilder& builder) {
            builder.accent("#FFB000", ProfileTypeDesign::rounded);
            // `fixed` gives the knob a single function, here undo and redo, where the spreadsheet
            // presets further down use `cycling` with two or three.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::undoRedo), 1.0));
            builder.keys(operatorColumn());
            // Escape and Backspace are key presses, so they go through `keys`; the percent sign,
            // the brackets and the equals sign are characters, so they go through `type`. Copy,
            // paste and undo use built-in actions instead of a written shortcut. The rows stop at
            // F9 and leave the right-hand keys to `operatorColumn`.
            const Row rows[] = {
                {f1, keys("⎋"), "Limpar|Clear|Borrar", red},
                {f2, keys("⌫"), "Apagar o último|Delete last|Borrar el último", orange},
                {f3, type("%"), "Porcentagem|Percent|Porcentaje", cyan},
                {f4, type("("), "Abrir parêntese|Open bracket|Abrir paréntesis", cyan},
                {f5, type(")"), "Fechar parêntese|Close bracket|Cerrar paréntesis", cyan},
                {f6, type("="), "Igual =|Equals =|Igual =", green},
                {f7, builtin(BuiltinAction::copy), "Copiar o resultado|Copy the result|Copiar el resultado",
                 blue},
                {f8, builtin(BuiltinAction::paste), "Colar|Paste|Pegar", blue},
                {f9, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", purple},
            };
            builder.keys(rows);
        });
    return preset;
}

// Fills every F key and the right-hand column: ten digits on F1 to F10, two separators on F11 and
// F12, four operators, and Return on the knob press, which makes 17 controls with none used twice.
const FactoryPreset& FactoryNumbers::numericKeypad() {
    // The summary holds one text per language, and long texts are split into neighbouring literals
    // that the compiler joins. Only the comma ends a language, so losing one would run two
    // languages together, and a piece needs its own trailing space, as in "lit " before "amber.".
    static const FactoryPreset preset = Preset::situation(
        "Teclado numérico|Numeric keypad|Teclado numérico", "teclado-numerico", "", PresetCategory::numbers,
        {},
        {"Dígitos de 1 a 0 nas teclas F, vírgula e ponto, e as quatro operações na coluna da direita, acesas "
         "em âmbar.",
         "Digits 1 to 0 on the F keys, comma and point, and the four operations on the right-hand column, "
         "lit "
         "amber.",
         "Dígitos del 1 al 0 en las teclas F, coma y punto, y las cuatro operaciones en la columna derecha, "
         "en "
         "ámbar."},
        [](PresetBuilder& builder) {
            builder.accent("#FFB000", ProfileTypeDesign::rounded);
            // Moves the text cursor by one character, so a wrong digit can be reached and
            // corrected without leaving the device.
            builder.knob(PresetKnob::fixed(KnobFunction::textCursor(TextUnit::character), 1.0));
            // Each digit key types its digit and is labelled with it in every language.
            static constexpr std::array<std::pair<KeyControl, const char*>, 10> digits{{
                {f1, "1"},
                {f2, "2"},
                {f3, "3"},
                {f4, "4"},
                {f5, "5"},
                {f6, "6"},
                {f7, "7"},
                {f8, "8"},
                {f9, "9"},
                {f10, "0"},
            }};
            // The order follows a keyboard's number row, with 0 after 9: the last pair makes F10
            // type "0" and show "0".
            for (const auto& [control, digit] : digits) {
                // The same literal serves as typed text and as label. It has no bars, since a
                // digit needs no translation.
                builder.key(control, type(digit), digit, cyan);
            }
            // Both marks get a key because the decimal separator depends on the language: 1,5 in
            // Portuguese is 1.5 in English. Each key types exactly its own sign, and nothing
            // converts one into the other.
            const Row rows[] = {
                {f11, type(","), "Vírgula ,|Comma ,|Coma ,", teal},
                {f12, type("."), "Ponto .|Point .|Punto .", teal},
            };
            builder.keys(rows);
            builder.keys(operatorColumn());
            // Pressing the knob confirms the entry, as no F key or right-hand key is left for it.
            // Return is a key press, hence `keys` and not `type`.
            builder.key(knobPress, keys("↩"), "Enter|Enter|Enter");
        });
    return preset;
}

// Meant for writing signs in text, not for calculating: Page Down in `operatorColumn` types the
// ASCII hyphen, while F3 here types the true minus sign.
const FactoryPreset& FactoryNumbers::mathSymbols() {
    static const FactoryPreset preset = Preset::situation(
        "Símbolos de matemática|Maths symbols|Símbolos de matemáticas", "simbolos-matematica", "",
        PresetCategory::numbers, {},
        {"× ÷ − ± ≈ ≠ ≤ ≥ √ π ∞ ∑ nas teclas F e ² ³ ° % na coluna da direita, digitados em qualquer app.",
         "× ÷ − ± ≈ ≠ ≤ ≥ √ π ∞ ∑ on the F keys and ² ³ ° % on the right-hand column, typed in any app.",
         "× ÷ − ± ≈ ≠ ≤ ≥ √ π ∞ ∑ en las teclas F y ² ³ ° % en la columna derecha, escritos en cualquier "
         "app."},
        [](PresetBuilder& builder) {
            builder.accent("#FFB000", ProfileTypeDesign::rounded);
            // Undo and redo on the knob take back a sign typed by mistake, which helps where
            // sixteen keys each insert something.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::undoRedo), 1.0));
            // The signs themselves: U+2212 minus, not the hyphen; U+00D7 and U+00F7.
            const Row rows[] = {
                {f1, type("×"), "Vezes ×|Times ×|Por ×", amber},
                {f2, type("÷"), "Dividido ÷|Divided ÷|Dividido ÷", amber},
                {f3, type("−"), "Menos −|Minus −|Menos −", amber},
                {f4, type("±"), "Mais ou menos ±|Plus or minus ±|Más o menos ±", amber},
                {f5, type("≈"), "Aproximado ≈|Approximately ≈|Aproximado ≈", cyan},
                {f6, type("≠"), "Diferente ≠|Not equal ≠|Distinto ≠", cyan},
                {f7, type("≤"), "Menor ou igual ≤|Less or equal ≤|Menor o igual ≤", cyan},
                {f8, type("≥"), "Maior ou igual ≥|Greater or equal ≥|Mayor o igual ≥", cyan},
                {f9, type("√"), "Raiz √|Square root √|Raíz √", purple},
                {f10, type("π"), "Pi π|Pi π|Pi π", purple},
                {f11, type("∞"), "Infinito ∞|Infinity ∞|Infinito ∞", purple},
                {f12, type("∑"), "Somatório ∑|Summation ∑|Sumatoria ∑", purple},
                {forwardDelete, type("²"), "Ao quadrado ²|Squared ²|Al cuadrado ²", green},
                {pageUp, type("³"), "Ao cubo ³|Cubed ³|Al cubo ³", green},
                {pageDown, type("°"), "Grau °|Degree °|Grado °", green},
                {end, type("%"), "Porcentagem %|Percent %|Porcentaje %", green},
            };
            // `operatorColumn` is left out because ² ³ ° % already take its four controls. Colour
            // marks the groups: amber for arithmetic, cyan for comparisons, purple for the other F
            // keys and green for the right-hand column.
            builder.keys(rows);
        });
    return preset;
}

// Lists no app, since the signs are plain text that can go into any of them.
const FactoryPreset& FactoryNumbers::currencies() {
    static const FactoryPreset preset = Preset::situation(
        "Moedas e símbolos|Currencies and signs|Monedas y símbolos", "moedas-simbolos", "",
        PresetCategory::numbers, {},
        {"R$, US$, €, £, ¥ e outros símbolos de dinheiro, mais % e ‰, digitados em qualquer app com uma "
         "tecla.",
         "R$, US$, €, £, ¥ and other money signs, plus % and ‰, typed in any app with one key.",
         "R$, US$, €, £, ¥ y otros símbolos de dinero, más % y ‰, escritos en cualquier app con una tecla."},
        [](PresetBuilder& builder) {
            builder.accent("#2ECC71", ProfileTypeDesign::rounded);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::undoRedo), 1.0));
            // `type` takes a whole string, so one key can enter several characters: F2 types the
            // three of US$, while F3 types the bare dollar sign. These signs are literals outside
            // ASCII in part, so the source has to stay in UTF-8.
            const Row rows[] = {
                {f1, type("R$"), "Real R$|Brazilian real R$|Real R$", green},
                {f2, type("US$"), "Dólar US$|US dollar US$|Dólar US$", green},
                {f3, type("$"), "Cifrão $|Dollar sign $|Signo $", green},
                {f4, type("€"), "Euro €|Euro €|Euro €", blue},
                {f5, type("£"), "Libra £|Pound £|Libra £", blue},
                {f6, type("¥"), "Iene ¥|Yen ¥|Yen ¥", blue},
                {f7, type("¢"), "Centavo ¢|Cent ¢|Centavo ¢", cyan},
                {f8, type("%"), "Porcentagem %|Percent %|Porcentaje %", amber},
                {f9, type("‰"), "Por mil ‰|Per mille ‰|Por mil ‰", amber},
            };
            builder.keys(rows);
            // The rows above end at F9, so the column adds its four keys without an overlap.
            builder.keys(operatorColumn());
        });
    return preset;
}

// Made with `Preset::app`, which takes one bundle ID, where the situations in this group take a
// list of apps that may be empty.
const FactoryPreset& FactoryNumbers::numbersApp() {
    static const FactoryPreset preset = Preset::app(
        "Numbers|Numbers|Numbers", "com.apple.iWork.Numbers", "", PresetCategory::numbers, std::nullopt,
        std::nullopt,
        {"Fórmula, preencher para baixo e para a direita, andar entre células e as quatro operações na "
         "coluna "
         "da direita.",
         "Formula, fill down and right, move between cells and the four operations on the right-hand column.",
         "Fórmula, rellenar hacia abajo y a la derecha, moverse entre celdas y las cuatro operaciones en la "
         "columna derecha."},
        [](PresetBuilder& builder) {
            builder.accent("#2ECC71", ProfileTypeDesign::standard);
            // Three functions share the knob: a wide sheet needs scrolling both ways, and zoom
            // comes last.
            builder.knob(PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical),
                                              knob(KnobFunctionKind::scrollHorizontal),
                                              knob(KnobFunctionKind::zoom)}));
            // Shift reverses a move: Tab goes to the next cell and Shift-Tab to the previous one,
            // Return goes down and Shift-Return up. The doubled backslash in F2 and F3 is a C++
            // escape for a single one, so F2 sends ⌥⌘\. F1 types its sign as text because a
            // formula begins with that character.
            const Row rows[] = {
                {f1, type("="), "Fórmula =|Formula =|Fórmula =", amber},
                {f2, keys("⌥⌘\\"), "Preencher para baixo|Fill down|Rellenar hacia abajo", green},
                {f3, keys("⌃⌘\\"), "Preencher à direita|Fill right|Rellenar a la derecha", green},
                {f4, keys("⇥"), "Próxima célula|Next cell|Siguiente celda", blue},
                {f5, keys("⇧⇥"), "Célula anterior|Previous cell|Celda anterior", blue},
                {f6, keys("↩"), "Confirmar e descer|Confirm and go down|Confirmar y bajar", cyan},
                {f7, keys("⇧↩"), "Confirmar e subir|Confirm and go up|Confirmar y subir", cyan},
                {f8, keys("⇧⌘N"), "Nova planilha|New sheet|Nueva hoja", purple},
                {f9, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
            };
            builder.keys(rows);
            builder.keys(operatorColumn());
        });
    return preset;
}

// Uses all twelve F keys for shortcuts and the right-hand column for the operators, so a new
// shortcut here has to replace one of them.
const FactoryPreset& FactoryNumbers::excel() {
    static const FactoryPreset preset = Preset::app(
        "Excel|Excel|Excel", "com.microsoft.Excel", "", PresetCategory::numbers, std::nullopt, std::nullopt,
        {"Soma automática, preencher, referência absoluta, moeda, porcentagem, filtro e colar especial a uma "
         "tecla.",
         "AutoSum, fill, absolute reference, currency, percent, filter and Paste Special on one key.",
         "Autosuma, rellenar, referencia absoluta, moneda, porcentaje, filtro y pegado especial en una "
         "tecla."},
        [](PresetBuilder& builder) {
            builder.accent("#2ECC71", ProfileTypeDesign::standard);
            builder.knob(PresetKnob::cycling(
                {knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::scrollHorizontal)}));
            // Some chords differ by one modifier, so copy them with care: ⌘T makes a reference
            // absolute and ⇧⌘T is AutoSum; ⌃; enters the date and ⌘; the time. The number formats
            // use the digit keys that carry their sign on a US layout, Shift-4 for $ and Shift-5
            // for %.
            const Row rows[] = {
                {f1, keys("⇧⌘T"), "Soma automática|AutoSum|Autosuma", amber},
                {f2, keys("⌘D"), "Preencher para baixo|Fill down|Rellenar hacia abajo", green},
                {f3, keys("⌘R"), "Preencher à direita|Fill right|Rellenar a la derecha", green},
                {f4, keys("⌘T"), "Referência absoluta|Absolute reference|Referencia absoluta", purple},
                {f5, keys("⌃U"), "Editar a célula|Edit the cell|Editar la celda", blue},
                {f6, keys("⌃;"), "Data de hoje|Today's date|Fecha de hoy", cyan},
                {f7, keys("⌘;"), "Hora atual|Current time|Hora actual", cyan},
                {f8, keys("⌃⇧4"), "Formato moeda|Currency format|Formato de moneda", teal},
                {f9, keys("⌃⇧5"), "Formato porcentagem|Percent format|Formato de porcentaje", teal},
                {f10, keys("⌘1"), "Formatar células|Format cells|Formato de celdas", indigo},
                {f11, keys("⇧⌘F"), "Filtro|Filter|Filtro", yellow},
                {f12, keys("⌃⌘V"), "Colar especial|Paste Special|Pegado especial", orange},
            };
            builder.keys(rows);
            builder.keys(operatorColumn());
        });
    return preset;
}

// A situation with no app listed, because Sheets runs as a page in a browser and has no bundle ID
// of its own to name.
const FactoryPreset& FactoryNumbers::googleSheets() {
    static const FactoryPreset preset = Preset::situation(
        "Google Sheets", "google-sheets", "", PresetCategory::work, {},
        {"Negrito, preencher, colar valores, data e busca. No navegador, deixe o Sheets usar os atalhos.",
         "Bold, fill, paste values, date and find. In the browser, let Sheets take the shortcuts.",
         "Negrita, rellenar, pegar valores, fecha y búsqueda. En el navegador, deja que Sheets use los "
         "atajos."},
        [](PresetBuilder& builder) {
            builder.accent("#34A853", ProfileTypeDesign::standard);
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::zoom)}));
            // Several chords also belong to the browser, such as ⌘R for reloading and ⌘D for
            // bookmarking, which is why the summary asks to let Sheets take them. Do not copy rows
            // from `excel`: ⌘; inserts the date here but the time there. Find and replace sits on
            // Forward Delete, one of the operator keys, so `operatorColumn` is not added.
            const Row rows[] = {
                {f1, keys("⌘B"), "Negrito|Bold|Negrita", green},
                {f2, keys("⌘I"), "Itálico|Italic|Cursiva", green},
                {f3, keys("⌘U"), "Sublinhado|Underline|Subrayado", green},
                {f4, keys("⌘\\"), "Limpar formatação|Clear formatting|Quitar formato", orange},
                {f5, keys("⌘D"), "Preencher para baixo|Fill down|Rellenar hacia abajo", purple},
                {f6, keys("⌘R"), "Preencher à direita|Fill right|Rellenar a la derecha", purple},
                {f7, keys("⇧⌘V"), "Colar valores|Paste values|Pegar valores", teal},
                {f8, keys("⌘;"), "Inserir data|Insert date|Insertar fecha", cyan},
                {f9, keys("⇧⌘;"), "Inserir hora|Insert time|Insertar hora", cyan},
                {f10, keys("⌘⌥M"), "Comentário|Comment|Comentario", yellow},
                {f11, keys("⌘K"), "Inserir link|Insert link|Insertar enlace", blue},
                {f12, keys("⌥/"), "Buscar nos menus|Search the menus|Buscar en los menús", indigo},
                {forwardDelete, keys("⇧⌘H"), "Localizar e substituir|Find and replace|Buscar y reemplazar",
                 orange},
            };
            builder.keys(rows);
        });
    return preset;
}

// Calls the six functions in the order the list keeps. A new preset has to be added here as well
// as defined, or `all` will not include it.
const FactoryList& FactoryNumbers::otherNumberPresets() {
    static const FactoryList list =
        factoryList({numericKeypad(), mathSymbols(), currencies(), numbersApp(), excel(), googleSheets()});
    return list;
}

const FactoryList& FactoryNumbers::all() {
    // The first braces take single presets and the second take whole lists. No preset may call
    // `all` while it is being built, since re-entering the initialisation of a local static is
    // undefined behaviour.
    static const FactoryList list = factoryList({calculator()}, {otherNumberPresets()});
    return list;
}

} // namespace kestrune
