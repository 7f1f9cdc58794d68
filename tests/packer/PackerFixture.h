#pragma once

#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Profile.h"
#include "tools/packer/Packer.h"

#include <gmock/gmock.h>

// A scratch content folder. A test names the steps it runs in `Options.Steps`.
class PackerFixture : public testing::Test
{
protected:
    void Write(const std::string& path, std::string_view text) { Files::WriteAtomically(Options.Content / path, text); }

    const std::filesystem::path Root = Profile::Directory();
    PackOptions Options{
        .Content = Root / "content", .Output = Root / "out", .Cache = Root / "cache", .Code = Root / "code"};
    const PackedContent Output{Options.Output};
};
