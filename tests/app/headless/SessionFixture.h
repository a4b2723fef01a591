// A headless session in a temporary writable directory, with size-only
// pictures, for tests of the runner's parts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/HeadlessSession.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TestTextures.h"

namespace headless {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pm-headless-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `text` to a file in the directory and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
        return file(name);
    }

private:
    std::string path_;
};

// The JSON objects of a JSON-lines file, keys in the order written.
inline std::vector<nlohmann::ordered_json> readJsonLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override {
        session.reset();
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->clearMissingAssets();
        engine::setLogToStderr(true);
    }
    HeadlessSession& start(Trace* trace = nullptr) {
        SessionConfig config;
        config.writableDir = dir.path();
        config.assetDirs = {dir.path()};
        config.pictures = &pictures;
        config.trace = trace;
        session = std::make_unique<HeadlessSession>(config);
        return *session;
    }

    TempDir dir;
    pmtest::TestTextures pictures;
    std::unique_ptr<HeadlessSession> session;
};

}  // namespace headless
