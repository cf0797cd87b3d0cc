#pragma once
// A folder of picture files for one test, used as the pictures' assets root while it lives.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/picture.h"

namespace fw::pictest {

// A folder of pictures for one test, used as the assets root while it lives.
class PictureFolder {
public:
    PictureFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("fw_pictures_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(root_ / "pictures");
        previous_ = PictureCache::Root();
        PictureCache::SetRoot(root_.string());
    }
    ~PictureFolder() {
        PictureCache::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A w x h picture of one colour, with its top-left pixel white so rows can be told apart.
    void Write(const std::string& path, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
        std::vector<unsigned char> px(size_t(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        px[0] = px[1] = px[2] = 255;
        ASSERT_TRUE(stbi_write_png((root_ / path).string().c_str(), w, h, 4, px.data(), w * 4));
    }
    void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::string previous_;
};

}  // namespace fw::pictest
