#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "garage/CarCatalogue.h"
#include "garage/CarCatalogueLoader.h"

namespace qv::test {

// The authored catalogue, loaded once for the whole test program.
inline const CarCatalogue& AuthoredCatalogue() {
    static const CarCatalogue catalogue = [] {
        std::string error;
        std::optional<CarCatalogue> loaded = CarCatalogueLoader::Load(QV_DATA_DIR, &error);
        if (!loaded) {
            ADD_FAILURE() << error;
            return CarCatalogue{};
        }
        return std::move(*loaded);
    }();
    return catalogue;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class GarageTempDir {
public:
    GarageTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-garage-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~GarageTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    GarageTempDir(const GarageTempDir&) = delete;
    GarageTempDir& operator=(const GarageTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qv::test
