/*
 * Gives each test its own new folder, made in SetUp and removed with its contents in TearDown, and
 * helpers that build paths in it and write or read whole files through the program's own file
 * functions.
 */
#pragma once
// A temporary folder per test, with whole-file helpers, for tests of file formats.
#include "core/formats/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bqtest {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bq-ini-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken rights away from the folder, and without them its entries could
        // not be removed. Errors go to ec and are ignored, so cleanup does not fail the test.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(bq::WriteFileAtomic(path, bytes)) << path;
    }
    // A failed read is recorded but the test goes on with whatever out holds, since gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    std::string Get(const std::string& path) {
        std::string out;
        EXPECT_TRUE(bq::ReadFileBytes(path, out)) << path;
        return out;
    }

    std::string dir_;
};

} // namespace bqtest
