# Included after the project's compiler checks (CMAKE_PROJECT_INCLUDE, from scripts/fuzz.sh): every
# file of the tree gets GCC's coverage calls, which only kestrune-fuzz's AFL++ build answers. The
# tree is optimised (-O1) under the sanitizers, where GCC 12 takes values it cannot follow through
# the sanitizers' checks for uninitialised ones: those warnings say nothing in this tree.
add_compile_options(-fsanitize-coverage=trace-pc -Wno-maybe-uninitialized)
