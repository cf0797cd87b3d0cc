#include "game/scenes/cricket_data.h"

#include "platform/storage/content_file.h"

namespace ferrowind {

std::string CricketData::Text(const std::string& key) const { return fw::TextOr(texts, key); }

std::filesystem::path CricketData::DefaultFile() { return fw::AssetFile("cricket/cricket.json"); }

const CricketData& CricketData::Content() {
    static const CricketData content = fw::ReadContentFile<CricketData>(DefaultFile()).value();
    return content;
}

}  // namespace ferrowind
