#include "game/scenes/workshop_data.h"

#include "platform/storage/content_file.h"

namespace ferrowind {

std::string WorkshopData::Text(const std::string& key) const { return fw::TextOr(texts, key); }

const PanelRecord* WorkshopData::Panel(const std::string& field) const {
    for (const PanelRecord& p : panels)
        if (p.field == field) return &p;
    return nullptr;
}

std::filesystem::path WorkshopData::DefaultFile() { return fw::AssetFile("workshop/workshop.json"); }

const WorkshopData& WorkshopData::Content() {
    static const WorkshopData content = fw::ReadContentFile<WorkshopData>(DefaultFile()).value();
    return content;
}

std::filesystem::path CustomerLooksFile::DefaultFile() { return fw::AssetFile("workshop/customers.json"); }

const CustomerLooksFile& CustomerLooksFile::Content() {
    static const CustomerLooksFile content = fw::ReadContentFile<CustomerLooksFile>(DefaultFile()).value();
    return content;
}

}  // namespace ferrowind
