#include "game/shop/shop_station_builder.h"

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/navigation_animation.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/price_animation_handler.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_dialogues.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_scene.h"
#include "game/scenes/workshop_widgets.h"
#include "game/shop/deliveries_show_handler.h"
#include "game/shop/delivery_ui.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order_manager.h"
#include "game/shop/shop_system.h"
#include "game/shop/stuff_bought_checker.h"
#include "game/shop/shop_records.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_quad.h"
#include "platform/render/outline.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/vertical_layout_group.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::UiFactory;
using fw::Vec3;
using namespace widgets;

namespace {

fw::Label* Quiet(fw::Label* l) {
    l->raycastTarget = false;
    return l;
}

// The for-sale model: a covered shape the player taps, with a price tag that rises while it is looked at.
Object* BuildForSale(const std::string& name, int price, const ForSaleRecord& look) {
    Object* o = Shape(name + " For Sale", fw::PrimitiveType::Box, look.at, look.size, look.color);
    o->layer = kInteractableLayer;
    auto* d = o->AddComponent<InteractableData>();
    d->interactableType = InteractableType::StuffToBuy;
    d->holdingPosition = HoldingPosition::None;
    d->nameToShow = name + " - " + std::to_string(price) + " coins";
    auto* outline = o->AddComponent<fw::Outline>();
    outline->SetEnabled(false);
    d->outlinedObjects.emplace_back(outline);
    // Solid for the player, but no part of the navigation mesh: the cover goes once the utility is bought,
    // and the mesh is built once at load, so a hole left for it would stay for good.
    o->AddComponent<fw::BoxCollider>();

    Object* rig = fw::CreateObject(name + " Price Tag", o);
    // Over the model, or at the height the scene data gives, so tags one behind the other from the door
    // stand clear of each other.
    Vec3 tagAt = o->transform.Position() + Vec3{0, o->transform.localScale.y * 0.5f + 0.45f, 0};
    if (look.tagHeight) tagAt.y = *look.tagHeight;
    rig->transform.SetPosition(tagAt);
    // Undo the model's size, so the tag keeps its own.
    Vec3 size = o->transform.localScale;
    rig->transform.localScale = {1 / size.x, 1 / size.y, 1 / size.z};
    // Big enough to read from the garage door.
    fw::Canvas* tag = UiFactory::CreateWorldCanvas("Tag", {280, 90}, rig, 0.012f);
    tag->faceCamera = true;
    tag->transform().localPosition = {};
    auto* animator = rig->AddComponent<fw::Animator>();
    animator->controller = fw::AnimatorControllers::Load("workshop/price_tag_animator.json");
    auto* priceTag = o->AddComponent<PriceAnimationHandler>();
    priceTag->relatedAnimator = animator;
    priceTag->playTrigger = "Raise";
    priceTag->returnToIdleTrigger = "Lower";
    fw::Image* back = UiFactory::CreatePanel(tag->object(), "Tag Back", Color{0.08f, 0.1f, 0.16f, 0.85f});
    back->raycastTarget = false;
    // The name on top as large as it fits; under it "FOR SALE" and the price.
    fw::Label* title =
        Quiet(Text(tag->object(), "Tag Name", name, 28, Anchor::Top, {0, 4}, {266, 38}, Color::White(), true));
    title->autoSize = true;
    title->minFontSize = 16;
    title->maxFontSize = 28;
    Quiet(Text(tag->object(), "Tag Caption", "FOR SALE", 20, Anchor::BottomLeft, {12, 8}, {130, 38},
               Color::Rgb(200, 210, 230), true, fw::TextAlignment::MiddleLeft));
    auto* forSale = o->AddComponent<StuffToBuyData>();
    forSale->price = price;
    forSale->priceText =
        Quiet(Text(tag->object(), "Tag Price", std::to_string(price), 34, Anchor::BottomRight, {12, 4}, {130, 46},
                   Color::Rgb(255, 220, 110), true, fw::TextAlignment::MiddleRight));
    return o;
}

// The working model: the props that make the station, gathered under one object that grows in when bought.
Object* GatherWorking(const std::string& name, const std::vector<std::string>& parts) {
    fw::Engine& engine = fw::Engine::Current();
    std::vector<Object*> found;
    for (const auto& n : parts)
        if (Object* o = engine.FindObject(n)) found.push_back(o);
        else fw::Log::Error("Scene data: the utility '" + name + "' names the missing part '" + n + "'");
    Object* group = fw::CreateObject(name + " Working");
    if (!found.empty()) group->transform.localPosition = found.front()->transform.Position();
    for (Object* o : found) o->transform.SetParent(group, true);
    return group;
}

void BuildUtilities(const WorkshopData& workshop) {
    auto* checker = fw::CreateObject("Stuff Bought Checker")->AddComponent<StuffBoughtChecker>();
    fw::Engine& engine = fw::Engine::Current();
    for (const UtilityRecord& u : workshop.utilities) {
        auto item = StuffBoughtChecker::ItemFromName(u.item);
        const std::string& name = u.name;
        if (!item) {
            fw::Log::Error("Scene data: the utility '" + name + "' has the unknown kind '" + u.item + "'");
            continue;
        }
        StuffBoughtChecker::BuyingStuffData record;
        record.itemToBuy = *item;
        int price = u.price;
        Object* forSale = BuildForSale(name, price, u.forSale);
        forSale->GetComponent<StuffToBuyData>()->linkedItem = *item;
        record.unboughtMesh = forSale;
        record.boughtMesh = GatherWorking(name, u.working);
        for (const auto& tool : u.tools)
            if (Object* o = engine.FindObject(tool)) record.stuffToDisable.emplace_back(o);
        // A puff of dust as the cover comes off.
        Object* dust = fw::CreateObject(name + " Dust");
        dust->transform.localPosition = forSale->transform.Position();
        auto* effect = dust->AddComponent<fw::ParticleEffect>();
        effect->color = Color{0.9f, 0.86f, 0.78f, 0.7f};
        effect->rate = 40;
        dust->SetActive(false);
        record.relatedParticles = effect;
        checker->stuffData.push_back(std::move(record));
    }
}

ShopEntry EntryOf(const ShopEntryRecord& r) {
    ShopEntry e;
    if (auto k = InteractableTypeFromName(r.kind)) e.shopEntryType = *k;
    e.itemName = r.name.empty() ? r.kind : r.name;
    e.itemSprite = r.picture;
    e.price = r.price;
    e.deliveryTimeInSeconds = r.deliverySeconds;
    return e;
}

// One row: picture, name, delivery time, stock, price and the buy button, with a hand that can point at it.
void BuildRow(Object& root, const std::string& buyText, const std::string& deliveryLabel, const std::string& stockLabel) {
    RectTransform::Of(root).sizeDelta = {680, 84};
    auto* holder = root.AddComponent<ShopEntryDataHolder>();
    fw::Image* back = UiFactory::CreatePanel(root, "Row Back", Color::Rgb(236, 232, 222));
    back->sprite = fw::UiSprites::kPanel;
    back->raycastTarget = false;
    fw::Image* picture = UiFactory::CreateImage(root, "Row Picture", "", Color::White());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    RectTransform::Of(picture->object()).SetAnchored(Anchor::Left, {10, 0}, {68, 68});
    holder->imageItem = picture;
    holder->shopEntryName = Quiet(Text(root, "Row Name", "", 24, Anchor::TopLeft, {92, 8}, {260, 34}, kInk, true,
                                       fw::TextAlignment::MiddleLeft));
    Quiet(Text(root, "Row Delivery Caption", deliveryLabel, 16, Anchor::BottomLeft, {92, 10}, {80, 28}, kInk, false,
               fw::TextAlignment::MiddleLeft));
    holder->shopEntryDelivery = Quiet(Text(root, "Row Delivery", "", 18, Anchor::BottomLeft, {170, 10}, {110, 28}, kInk,
                                           true, fw::TextAlignment::MiddleLeft));
    Quiet(Text(root, "Row Stock Caption", stockLabel, 16, Anchor::BottomLeft, {290, 10}, {60, 28}, kInk, false,
               fw::TextAlignment::MiddleLeft));
    holder->shopAmount = Quiet(Text(root, "shopAmount", "", 18, Anchor::BottomLeft, {350, 10}, {90, 28}, kInk, true,
                                    fw::TextAlignment::MiddleLeft));
    fw::Image* coin = UiFactory::CreateImage(root, "Row Coin", "Circle", kAccent);
    coin->raycastTarget = false;
    RectTransform::Of(coin->object()).SetAnchored(Anchor::Right, {220, 0}, {26, 26});
    holder->shopEntryPrice = Quiet(Text(root, "Row Price", "", 26, Anchor::Right, {140, 0}, {76, 40}, kInk, true,
                                        fw::TextAlignment::MiddleLeft));
    fw::Button* buy = Action(root, "Buy Button", buyText, Anchor::Right, {12, 0}, {120, 56}, kAccent);
    holder->buyButton = buy;
    holder->shopButtonChecker = buy->object().AddComponent<ShopEntriesChecker>();
    holder->shopButtonChecker->buyButton = buy;
    // The pointing hand over the buy button, hidden until the shop is opened for this supply.
    fw::Image* hand = UiFactory::CreateImage(root, "Tutorial Hand", "Circle", Color{1, 0.45f, 0.2f, 0.9f});
    hand->raycastTarget = false;
    RectTransform::Of(hand->object()).SetAnchored(Anchor::Right, {136, -18}, {30, 30});
    Quiet(Text(hand->object(), "Hand Arrow", ">", 24, Anchor::Center, {0, 0}, {30, 30}, Color::White(), true));
    hand->object().SetActive(false);
    holder->tutorialHand = &hand->object();
}

void BuildShop(GameManager& hub, const ShopFile& content) {
    auto* shop = fw::CreateObject("Shop System")->AddComponent<ShopSystem>();
    for (const ShopEntryRecord& e : content.entries) shop->shopEntries.push_back(EntryOf(e));
    std::string buy = content.Text("buy"), delivery = content.Text("deliveryLabel"), stock = content.Text("stockLabel");
    shop->shopEntryTemplate = &fw::Engine::Current().RegisterTemplate(
        kShopRowTemplate, [buy, delivery, stock](Object& root) { BuildRow(root, buy, delivery, stock); });
    shop->deliveryGuySpawnLocation = hub.deliveryDeSpawnLocation;

    Object* panel = hub.shopPanel.Get();
    fw::Transform* cardT = panel ? panel->transform.Find("Card") : nullptr;
    if (!cardT) {
        fw::Log::Error("Shop: the hub has no shop panel card; the shop has no rows");
        return;
    }
    Object& card = cardT->object();
    RectTransform::Of(card).SetCentered({760, 560});
    if (fw::Transform* body = card.transform.Find("Body")) RectTransform::Of(body->object()).SetAnchored(Anchor::Top, {0, 64}, {700, 34});
    Object* rows = UiFactory::CreateObject(card, "Shop Rows");
    RectTransform::Of(*rows).SetAnchored(Anchor::Top, {0, 108}, {700, 360});
    rows->AddComponent<fw::VerticalLayoutGroup>()->spacing = 8;
    shop->shopEntriesParent = rows;
}

// The small panel under the delivery list: the next delivery's time and its skip buttons.
void BuildNextDelivery(ShopOrderManager& orders, const ShopFile& content) {
    Object* strip = fw::Engine::Current().FindObject("Deliveries Strip");
    if (!strip) return;
    Object* panel = UiFactory::CreateObject(*strip, "Next Delivery Panel");
    // At the top of the strip, where the list stands when it is in view: the two are never seen together.
    RectTransform::Of(*panel).SetAnchored(Anchor::Top, {0, 0}, {260, 70});
    panel->AddComponent<fw::CanvasGroup>();
    auto* show = panel->AddComponent<ActiveDeliveryTimerShow>();
    fw::Button* button = UiFactory::CreateButton(*panel, "Next Delivery Button", "", {260, 70});
    RectTransform::Of(button->object()).SetStretch();
    if (auto* img = button->GetComponent<fw::Image>()) img->color = Color{0.08f, 0.1f, 0.16f, 0.8f};
    show->parentButton = button;
    const Color light = Color::Rgb(250, 248, 240);
    Quiet(Text(*panel, "Next Delivery Title", content.Text("nextDeliveryTitle"), 14, Anchor::TopLeft, {8, 4}, {160, 20},
               kAccent, true, fw::TextAlignment::MiddleLeft));
    show->statusText = Quiet(Text(*panel, "Next Delivery Status", "No New Delivery", 18, Anchor::TopLeft, {8, 20},
                                  {244, 22}, light, true, fw::TextAlignment::MiddleLeft));
    show->skipCostText = Quiet(Text(*panel, "Next Delivery Cost", "", 16, Anchor::BottomLeft, {8, 4}, {60, 26}, light,
                                    true, fw::TextAlignment::MiddleLeft));
    fw::Ref<ActiveDeliveryTimerShow> self(show);
    show->skipButtons.emplace_back(Action(*panel, "Next Delivery Skip Button", content.Text("skip"), Anchor::BottomRight,
                                          {74, 4}, {80, 28}, kAccent, 15, [self] { if (self) self->OnSkipButton(); }));
    show->skipButtons.emplace_back(Action(*panel, "Next Delivery Ad Button", content.Text("skipAd"), Anchor::BottomRight,
                                          {4, 4}, {66, 28}, Color::Rgb(90, 180, 255), 15,
                                          [self] { if (self) self->OnSkipButtonAd(); }));
    fw::Image* hint = UiFactory::CreateImage(*panel, "Delivery Hint", fw::UiSprites::kPanel, kAccent);
    hint->raycastTarget = false;
    // Under the panel, clear of the day's clock to its left and of the list's tab.
    RectTransform::Of(hint->object()).SetAnchored(Anchor::Bottom, {0, -36}, {240, 30});
    Quiet(Text(hint->object(), "Delivery Hint Text", content.Text("deliveryHint"), 15, Anchor::Center, {0, 0}, {236, 28},
               kInk, true));
    hint->object().SetActive(false);
    show->touchTutorial = &hint->object();
    show->deliveriesParent = orders.deliveriesParent;
    // A tap on the compact panel brings the whole list in.
    button->onClick.AddListener([] {
        if (DeliveriesShowHandler* list = DeliveriesShowHandler::instance.Get()) list->ShowDeliveryContent();
    });
}

// The delivery list slides out past the screen's right edge and back in, with a tab beside the strip.
void BuildDeliveryListSlide() {
    Object* strip = fw::Engine::Current().FindObject("Deliveries Strip");
    fw::Transform* listT = strip ? strip->transform.Find("Delivery List Panel") : nullptr;
    fw::Transform* nextT = strip ? strip->transform.Find("Next Delivery Panel") : nullptr;
    if (!listT || !nextT) {
        fw::Log::Error("Shop: the deliveries strip has no list panel or next-delivery panel; the list does not slide");
        return;
    }
    auto* slide = strip->AddComponent<DeliveriesShowHandler>();
    slide->objectToAnimate = &listT->object();
    slide->activeDeliveryCanvasGroup = nextT->object().GetComponent<fw::CanvasGroup>();
    // The list is stretched over the strip; its two places are offsets of that stretch.
    auto place = [strip](const char* name, fw::Vec2 at) {
        Object* o = UiFactory::CreateObject(*strip, name);
        RectTransform::Of(*o).SetStretch();
        RectTransform::Of(*o).anchoredPosition = at;
        return o;
    };
    slide->showingTransform = place("Delivery List Showing", {0, 0});
    slide->hiddenTransform = place("Delivery List Hidden", {320, 0});
    fw::Button* tab = Action(*strip, "Delivery List Toggle", "", Anchor::TopLeft, {-62, 76}, {56, 70},
                             Color{0.08f, 0.1f, 0.16f, 0.8f}, 15);
    slide->toggleButton = tab;
    slide->statusText = Quiet(Text(tab->object(), "Delivery List Toggle Caption", "SHOW", 15, Anchor::Bottom,
                                   {0, 6}, {56, 22}, kAccent, true));
    slide->arrowImage = &Quiet(Text(tab->object(), "Delivery List Toggle Arrow", "<", 28, Anchor::Top, {0, 4},
                                    {56, 34}, kAccent, true))->object();
}

constexpr const char* kParcelTemplate = "Parcel";
// As tall as one step of the stack, so stacked parcels rest on each other where they are placed.
constexpr Vec3 kParcelSize{0.5f, 0.25f, 0.4f};

// A parcel: a carton the player carries, its supply's picture on the lid and on the front. Its origin is the
// middle of its bottom, so a parcel placed on a surface rests on it.
void BuildParcel(Object& root) {
    root.layer = kInteractableLayer;
    const Vec3 middle{0, kParcelSize.y * 0.5f, 0};
    Object* box = Shape("Parcel Box", fw::PrimitiveType::Box, middle, kParcelSize, Color::Rgb(186, 140, 88), &root);
    box->layer = kInteractableLayer;
    box->GetComponent<fw::MeshRenderer>()->castShadow = true;
    auto* d = root.AddComponent<InteractableData>();
    d->interactableType = InteractableType::Parcel;
    d->holdingPosition = HoldingPosition::Middle;
    d->nameToShow = "Parcel";
    auto* outline = box->AddComponent<fw::Outline>();
    outline->SetEnabled(false);
    d->outlinedObjects.emplace_back(outline);
    auto* solid = root.AddComponent<fw::BoxCollider>();
    solid->center = middle;
    solid->size = kParcelSize;
    root.AddComponent<PackageDataHolder>();
    auto picture = [&root](const char* name, Vec3 at, Vec3 euler, float side) {
        Object* o = fw::CreateObject(name, &root);
        o->transform.localPosition = at;
        o->transform.localRotation = fw::Quat::Euler(euler);
        o->transform.localScale = {side, side, 1};
        auto* q = o->AddComponent<fw::PictureQuad>();
        q->decal = true;
    };
    picture("Parcel Lid Picture", {0, kParcelSize.y, 0}, {90, 0, 0}, 0.3f);
    picture("Parcel Front Picture", {0, middle.y, -kParcelSize.z * 0.5f}, {0, 0, 0}, 0.2f);
}

// The stack of delivered parcels beside the delivery spot, and the opening's guide marker over it, hidden
// until the opening asks the player to fetch the first parcel.
void BuildParcelStack() {
    auto* stack = fw::CreateObject("Packages Database")->AddComponent<PackagesDatabaseHandler>();
    Object* root = fw::Engine::Current().FindObject("Parcel Stack");
    stack->parcelSpawnRoot = root;
    stack->parcelTemplate = &fw::Engine::Current().RegisterTemplate(kParcelTemplate, BuildParcel);

    auto* opening = fw::FindObjectOfType<GameOpeningHandler>(true);
    if (!opening || opening->deliveryAreaNavigationObject || !root) return;
    const Vec3 at = root->transform.Position();
    Object* marker = Shape("Delivery Area Marker", fw::PrimitiveType::Cone, {at.x, 2.4f, at.z}, {0.5f, 0.7f, 0.5f},
                           Color::Rgb(255, 200, 40));
    marker->transform.localRotation = fw::Quat::Euler(180, 0, 0);
    marker->GetComponent<fw::MeshRenderer>()->emissive = Color{0.3f, 0.22f, 0.0f, 0};
    marker->AddComponent<NavigationAnimation>();
    marker->SetActive(false);
    opening->deliveryAreaNavigationObject = marker;
}

}  // namespace

void BuildShopStations(GameManager& hub, const WorkshopData& workshop, ShopOrderManager& orders) {
    const ShopFile& content = ShopFile::Content();
    BuildUtilities(workshop);
    BuildShop(hub, content);
    orders.deliveryUITemplate = fw::Engine::Current().FindTemplate(kDeliveryEntryTemplate);
    BuildNextDelivery(orders, content);
    BuildDeliveryListSlide();
    BuildParcelStack();
}

}  // namespace ferrowind
