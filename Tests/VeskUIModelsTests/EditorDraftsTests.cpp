/*
 * Checks the store of texts typed into an editor but not yet applied. A draft is filed under a
 * place made of profile, key and editor item; edit records or drops it, opening returns it or else
 * the text in force, and applied discards it. Each test starts with an empty store of its own.
 */
#include "VeskUI/Actions/EditorDrafts.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Dereferenced during static initialisation, so the literal must be a valid UUID.
const Uuid firstProfile = *Uuid::fromString("00000000-0000-4000-8000-000000000001");
const Uuid secondProfile = *Uuid::fromString("00000000-0000-4000-8000-000000000002");

TEST(EditorDraftsTest, AnUnappliedTextBelongsToItsProfileKeyAndEditorAlone) {
    EditorDrafts drafts;
    const EditorDrafts::Place typed{firstProfile, KeyControl::f5, CatalogPlainItem::typeText};
    drafts.edit(typed, "ola mais", "ola");
    EXPECT_EQ(drafts.opening(typed, "ola"), "ola mais");

    // Each place differs from the typed one in exactly one part, so ignoring any of the three
    // would make a case fail.
    for (const EditorDrafts::Place& other : {
             EditorDrafts::Place{secondProfile, KeyControl::f5, CatalogPlainItem::typeText},
             EditorDrafts::Place{firstProfile, KeyControl::f6, CatalogPlainItem::typeText},
             EditorDrafts::Place{firstProfile, KeyControl::f5, CatalogPlainItem::openURL},
         }) {
        EXPECT_EQ(drafts.opening(other, "in force"), "in force");
    }
}

TEST(EditorDraftsTest, ATextLikeTheOneInForceOrAppliedIsNoDraft) {
    EditorDrafts drafts;
    const EditorDrafts::Place place{firstProfile, KeyControl::f1, CatalogPlainItem::typeText};
    drafts.edit(place, "ola!", "ola");
    // Typing back to the text in force removes the draft made by the line above, instead of
    // storing an equal one.
    drafts.edit(place, "ola", "ola");
    EXPECT_FALSE(drafts.holds(place));

    drafts.edit(place, "", "ola");
    EXPECT_EQ(drafts.opening(place, "ola"), "") << "an emptied field is kept as left";
    drafts.applied(place);
    EXPECT_EQ(drafts.opening(place, "new"), "new");
}

} // namespace
} // namespace kestrune
