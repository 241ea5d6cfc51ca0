#pragma once

// The action catalog's written rows, shared by its lookups and its translation table so that each
// title is written once.

#include "VeskRules/Actions/BuiltinAction.hpp"
#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/Translation.hpp"

#include <span>
#include <string_view>

namespace kestrune::catalog_rows {

struct CategoryRow {
    ActionCategory category;
    TranslationEntry title; // the Portuguese title, with its English and Spanish forms
    std::string_view symbolName;
};

struct BuiltinRow {
    BuiltinAction action;
    ActionCategory category;
    TranslationEntry title;
    std::string_view symbolName;
};

// One row per case, in declaration order.
std::span<const CategoryRow> categories();
std::span<const BuiltinRow> builtins();

const CategoryRow& row(ActionCategory category);
const BuiltinRow& row(BuiltinAction action);

} // namespace kestrune::catalog_rows
