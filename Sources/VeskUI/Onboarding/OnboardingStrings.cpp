/*
 * Holds the onboarding's texts in three languages. The Portuguese text is itself the key, followed
 * by its English and Spanish versions in that order. The views pass the same Portuguese literals
 * to qTranslated() and L10n::tr(), so a text reworded there has to be reworded here too, down to
 * accents and punctuation.
 */
#include "VeskUI/Onboarding/OnboardingStrings.hpp"

namespace kestrune {

namespace {

// Both translations of a row carry as many %@ as its key, since the caller passes the same
// arguments whatever the language: "Passo %@ de %@: %@" takes three, and with 2, 5 and a title it
// reads "Step 2 of 5: " and the title. Keys stay apart even where one language has a single word
// for both: "Concluir" and "Pronto" are both "Done" in English but "Terminar" and "Listo" in
// Spanish, and "Permita" and "Permitir" are both "Allow" but "Permite" and "Permitir". Merging
// such rows would lose the difference.
constexpr TranslationEntry onboardingRows[] = {
    {"Teclado", {"Keyboard", "Teclado"}},
    {"Modo Windows", {"Windows mode", "Modo Windows"}},
    {"Aperte Fn+W para pôr o R38 no modo Windows. No modo Mac, só 8 das 12 teclas F funcionam.",
     {"Press Fn+W to put the R38 in Windows mode. In Mac mode, only 8 of the 12 F keys work.",
      "Pulsa Fn+W para poner el R38 en modo Windows. En modo Mac, solo funcionan 8 de las 12 teclas F."}},
    {"Confirme com sua senha", {"Confirm with your password", "Confirma con tu contraseña"}},
    {"Boas-vindas", {"Welcome", "Bienvenida"}},
    {"Boas-vindas ao Kestrune", {"Welcome to Kestrune", "Te damos la bienvenida a Kestrune"}},
    {"Clique em uma tecla no desenho e escolha o que ela faz.",
     {"Click a key in the drawing and choose what it does.",
      "Haz clic en una tecla del dibujo y elige qué hace."}},
    {"Começar", {"Get started", "Empezar"}},
    {"Conceda primeiro a %@", {"Grant %@ first", "Concede primero %@"}},
    {"Concedida", {"Granted", "Concedido"}},
    {"Concluir", {"Done", "Terminar"}},
    {"Continuar", {"Continue", "Continuar"}},
    {"Continuar sem permitir", {"Continue without allowing", "Continuar sin permitir"}},
    {"Escolher depois", {"Choose later", "Elegir más tarde"}},
    {"Knob com modos", {"A knob with modes", "Perilla con modos"}},
    {"Nenhum escolhido", {"None chosen", "Ninguno elegido"}},
    {"Não concedida", {"Not granted", "No concedido"}},
    {"O Kestrune age só neste teclado",
     {"Kestrune acts only on this keyboard", "Kestrune actúa solo en este teclado"}},
    {"O que falta aparece em um aviso na janela.",
     {"Whatever is missing shows up as a notice in the window.",
      "Lo que falte aparece como aviso en la ventana."}},
    {"Para executar a ação de cada tecla",
     {"To carry out each key's action", "Para ejecutar la acción de cada tecla"}},
    {"Para perceber as teclas e o knob do R38",
     {"To notice the R38's keys and knob", "Para detectar las teclas y la perilla del R38"}},
    {"Passo %@ de %@: %@", {"Step %@ of %@: %@", "Paso %@ de %@: %@"}},
    {"Pendente", {"Pending", "Pendiente"}},
    {"Permissão concedida", {"Permission granted", "Permiso concedido"}},
    {"Permita", {"Allow", "Permite"}},
    {"Permitir", {"Allow", "Permitir"}},
    {"Pronto", {"Done", "Listo"}},
    {"Qual é o seu R38?", {"Which one is your R38?", "¿Cuál es tu R38?"}},
    {"Quase pronto", {"Almost there", "Casi listo"}},
    {"Se o sistema pedir sua senha para dar acesso ao teclado, confirme: você continua daqui.",
     {"If the system asks for your password to give access to the keyboard, confirm: you carry on from here.",
      "Si el sistema pide tu contraseña para dar acceso al teclado, confirma: sigues desde aquí."}},
    {"Seu R38", {"Your R38", "Tu R38"}},
    {"Só no R38", {"Only on the R38", "Solo en el R38"}},
    {"Teclas do seu jeito", {"Keys your way", "Teclas a tu manera"}},
    {"Tudo pronto", {"All set", "Todo listo"}},
    {"Voltar para %@", {"Back to %@", "Volver a %@"}},
    {"Volte para cá", {"Come back here", "Vuelve aquí"}},
};

} // namespace

TranslationTable OnboardingStrings::table() {
    // The rows have static storage, so a table that merely points at them stays valid for as long
    // as the program runs.
    return onboardingRows;
}

} // namespace kestrune
