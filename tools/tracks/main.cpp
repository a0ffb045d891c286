// quorvane-tracks: writes the game's track files. Run once; the files are kept as data and
// may be tuned by hand afterwards.
//   quorvane-tracks OUT_DIR [NAME]     (NAME: only the track with that file name)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TrackGenerator.h"

namespace {

// Turns a fixed table of recipes into JSON track files. The program walks the table in order,
// generates and serializes each selected track, and replaces any file of the same name in the
// output directory. The first failed write ends the run, and files written before it stay in
// place.
struct Entry {
    const char* file;
    qv::TrackRecipe recipe;
};

std::vector<Entry> Recipes() {
    using qv::TrackRecipe;
    // Values are matched to TrackRecipe's members by position, so reordering those members changes
    // what each row means. Trailing members left out keep their defaults: Green Valley stops after
    // hilliness 0.4 and so gets 5 opponents and no tutorial flag.
    return {
        {"tutorial", TrackRecipe{"Training Ground", "meadow", 11, 1900, 0.15f, 0.1f, 3, true}},
        {"green_valley", TrackRecipe{"Green Valley", "meadow", 101, 4600, 0.35f, 0.4f}},
        {"harvest_hills", TrackRecipe{"Harvest Hills", "meadow", 102, 5000, 0.5f, 0.8f}},
        {"pine_ridge", TrackRecipe{"Pine Ridge", "meadow", 103, 5400, 0.7f, 0.6f}},
        {"red_canyon", TrackRecipe{"Red Canyon", "desert", 201, 4800, 0.55f, 0.3f}},
        {"dune_sprint", TrackRecipe{"Dune Sprint", "desert", 202, 5200, 0.3f, 0.9f}},
        {"mesa_loop", TrackRecipe{"Mesa Drift", "desert", 203, 5600, 0.8f, 0.4f}},
        {"glacier_pass", TrackRecipe{"Glacier Pass", "snow", 301, 4700, 0.6f, 0.7f}},
        {"frost_line", TrackRecipe{"Frost Line", "snow", 302, 5100, 0.4f, 0.5f}},
        {"summit_run", TrackRecipe{"Summit Run", "snow", 303, 5500, 0.75f, 1.0f}},
        {"neon_avenue", TrackRecipe{"Neon Avenue", "dusk city", 401, 4600, 0.45f, 0.1f}},
        {"harbour_drive", TrackRecipe{"Harbour Drive", "dusk city", 402, 5000, 0.65f, 0.2f}},
        {"skyline_rush", TrackRecipe{"Skyline Rush", "dusk city", 403, 5800, 0.55f, 0.35f}},
        {"split_duel", TrackRecipe{"Duel Circuit", "meadow", 501, 4200, 0.45f, 0.3f, 0}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvane-tracks OUT_DIR [NAME]\n");
        return 1;
    }
    const std::string dir = argv[1];
    const std::string only = argc > 2 ? argv[2] : "";
    int written = 0;
    for (const Entry& e : Recipes()) {
        // NAME is compared with the file stem, not the display name: mesa_loop selects the track
        // titled Mesa Drift.
        if (!only.empty() && only != e.file) continue;
        const std::string path = dir + "/" + e.file + ".json";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << qv::TrackToJson(qv::GenerateTrack(e.recipe));
        // A failed open also leaves the stream in a failed state, so a missing directory, which
        // ofstream does not create, ends up here.
        if (!out) {
            std::fprintf(stderr, "quorvane-tracks: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        ++written;
    }
    // A NAME that matches no entry writes nothing and exits with 1.
    return written > 0 ? 0 : 1;
}
