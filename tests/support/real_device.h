#pragma once

// The libmpv media device, on the media that make-media.sh made. Media are
// opened by their whole path: no test depends on the current folder.
#include "platform/mpv_device.h"
#include "support/test_media.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class RealDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TestMedia().empty()) << "QUENBY_TEST_MEDIA is not set";
        port_ = std::make_unique<MpvDevice>();
    }
    void TearDown() override { port_.reset(); }

    static std::string Media(const std::string& name) { return TestMedia() + "/" + name; }

    std::unique_ptr<MpvDevice> port_;
};
