/*
 * Describes the active widgets as ordered JSON and writes that to a file or to standard output.
 * Describe asks a WidgetInspector for the widgets and keeps their order in the list. Write turns
 * the result into indented text, and a file name of "-" sends it to standard output.
 */
#include "engine/app/UiTreeWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetInspector.h"

namespace qv {

namespace {

// Hundredths of a pixel are plenty, and keep the file readable.
double Rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// UiRect measures y from the bottom, so the top edge is the screen height less y and height: y 10
// and height 50 on a screen 720 high give 720 - 10 - 50 = 660.
nlohmann::ordered_json RectFromTop(const UiRect& r, int screenHeight) {
    return {{"x", Rounded(r.x)},
            {"y", Rounded(static_cast<float>(screenHeight) - r.y - r.height)},
            {"width", Rounded(r.width)},
            {"height", Rounded(r.height)}};
}

}  // namespace

nlohmann::ordered_json UiTreeWriter::Describe(UiSystem& ui) {
    WidgetInspector inspector(ui);
    const std::vector<WidgetInfo> widgets = inspector.ActiveWidgets();
    const glm::ivec2 screen = ui.screenSize();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WidgetInfo& w : widgets) {
        nlohmann::ordered_json entry = {{"path", w.path}};
        // A widget without text gets no "text" key at all, which keeps it apart from one whose
        // text is empty.
        if (w.text) entry["text"] = *w.text;
        entry["shown"] = w.shown;
        entry["interactable"] = w.interactable;
        entry["rect"] = RectFromTop(w.screenRect, screen.y);
        list.push_back(std::move(entry));
    }
    return {{"screen", {{"width", screen.x}, {"height", screen.y}}}, {"widgets", std::move(list)}};
}

bool UiTreeWriter::Write(UiSystem& ui, const std::string& file, std::string& error) {
    const std::string text = Describe(ui).dump(2) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first makes a failed write of buffered text show in the stream's state before it is
    // tested; a failed open shows there too.
    out.flush();
    if (!out) {
        error = "cannot write the widget tree to " + file;
        return false;
    }
    return true;
}

}  // namespace qv
