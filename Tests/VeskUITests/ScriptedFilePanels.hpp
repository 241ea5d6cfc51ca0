/*
 * Replaces the real file panels in tests: each call appends its request and the answer it was
 * given to `opened` or `saved`, in call order, and returns at once, leaving it to the test to use
 * the stored answer.
 */
#pragma once

#include "VeskUI/Design/Views/FilePanels.hpp"

#include <vector>

namespace kestrune::testing {

// File panels answered by the test; each remembers what it was asked.
class ScriptedFilePanels final : public FilePanels {
public:
    struct Opened {
        OpenItemRequest request;
        OpenItemAnswer answer;
    };
    struct Saved {
        SaveFileRequest request;
        SaveFileAnswer answer;
    };
    std::vector<Opened> opened;
    std::vector<Saved> saved;

    void openItem(QWidget*, const OpenItemRequest& request, OpenItemAnswer answer) override {
        opened.push_back({request, std::move(answer)});
    }
    void saveFile(QWidget*, const SaveFileRequest& request, SaveFileAnswer answer) override {
        saved.push_back({request, std::move(answer)});
    }
};

} // namespace kestrune::testing
