/*
 * Supplies the translations of the routine menu texts, keyed by their Portuguese source text.
 */
#include "VeskUI/Routines/RoutineMenuStrings.hpp"

namespace kestrune {

namespace {

// Each row holds the source constant, then English, then Spanish. A text with a %@ placeholder
// keeps it in both translations, as the name or number is put in its place; the constants serve as
// keys, so rewording one needs no change here.
constexpr TranslationEntry routineMenuRows[] = {
    {RoutineMenuStrings::routines, {"Routines", "Rutinas"}},
    {RoutineMenuStrings::run, {"Run the routine %@", "Ejecutar la rutina %@"}},
    {RoutineMenuStrings::stop, {"Stop the routine", "Detener la rutina"}},
    {RoutineMenuStrings::oneStep, {"1 step", "1 paso"}},
    {RoutineMenuStrings::steps, {"%@ steps", "%@ pasos"}},
    {RoutineMenuStrings::running, {"Running…", "En marcha…"}},
    {RoutineMenuStrings::succeeded, {"Finished", "Terminada"}},
    {RoutineMenuStrings::failed, {"Finished with failures", "Terminó con fallos"}},
    {RoutineMenuStrings::cancelled, {"Stopped", "Interrumpida"}},
    {RoutineMenuStrings::moreInWindow,
     {"and %@ more in the Kestrune window", "y %@ más en la ventana de Kestrune"}},
};

} // namespace

TranslationTable RoutineMenuStrings::table() {
    return routineMenuRows;
}

} // namespace kestrune
