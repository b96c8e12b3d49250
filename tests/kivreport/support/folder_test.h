// A fixture that gives each test a folder of its own, removed after it.
#ifndef KIVREPORT_TESTS_SUPPORT_FOLDER_TEST_H_
#define KIVREPORT_TESTS_SUPPORT_FOLDER_TEST_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kivreport::test_support {

// The folder is named after the process and the test, so that tests run in
// parallel never share one. Fixtures that add files of their own call
// FolderTest::SetUp() first.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("kivreport-" + std::to_string(getpid()) + "-" +
               info->test_suite_name() + "-" + info->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The path of `leaf` in the test's folder.
  std::string Path(const std::string& leaf) const {
    return (folder_ / leaf).string();
  }

  std::filesystem::path folder_;
};

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_SUPPORT_FOLDER_TEST_H_
