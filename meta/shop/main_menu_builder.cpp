/*
 * Builds the menu's pages first and then the bar that switches between them. Each builder places
 * its nodes, stores pointers to them in a component such as ShopUiGroup or TabMenu, and runs Init
 * once those fields are filled. Both pages start hidden. The pager collects the bar's entries last
 * and is what the caller gets back.
 */
#include "meta/shop/main_menu_builder.h"

#include <string>

#include "engine/render/masks.h"
#include "meta/shop/base_tab.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/offers_builder.h"
#include "meta/shop/shop_builder.h"
#include "meta/shop/shop_config.h"
#include "meta/shop/shop_layout.h"
#include "meta/shop/shop_ui_group.h"
#include "meta/shop/tab_menu.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace shop_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;
namespace art = view::ui_sprites;

// Anchor at the bottom centre, since y grows downwards.
constexpr Vec2 kBottom{0.5f, 1};
constexpr float kBarHeight = 200;
const Color kPageShade = Color::Rgb(0x0b1024, 0.94f);

// A page over the whole menu but the bottom bar.
Node& Page(Node& menu, const std::string& name) {
    Node& page = Layer(menu, name);
    // Takes the bar's 200 units off the height and moves the page up by half of that, so its top
    // edge stays in place and the free strip lies at the bottom.
    page.transform.sizeDelta = {0, -kBarHeight};
    page.transform.anchoredPosition = {0, -kBarHeight / 2};
    // The shade also catches touches, so they do not reach the menu behind the page.
    page.AddComponent<engine::Image>(kPageShade).raycastTarget = true;
    return page;
}

// A section of the skins tab: its title, the random unlock with its price,
// the equip button and the grid node the cells go into (top-left anchored
// in the scrolled content, y down).
struct Section {
    engine::Button* buy = nullptr;
    engine::Text* price = nullptr;
    engine::Button* equip = nullptr;
    Node* grid = nullptr;
};

// Lays a section out downwards from `top`: title centred at +40, buttons at +150 (reaching +215),
// grid from +230. The kind goes into the node names and the title, so "Tube" gives "GridTube" and
// "Tubes".
Section SkinSection(Node& content, const std::string& kind, float top, int rows) {
    const auto place = [&content](const std::string& name, Vec2 at, Vec2 size) -> Node& {
        Node& node = content.AddChild(name);
        // Positions count from the content's top-left corner, unlike the centred ones used on the
        // pages.
        node.transform.anchorMin = node.transform.anchorMax = {0, 0};
        node.transform.anchoredPosition = at;
        node.transform.sizeDelta = size;
        return node;
    };
    Section s;
    place(kind + "Header", {450, top + 40}, {860, 80}).AddComponent<engine::Text>(kind + "s", 60, kWhite);
    Node& buy = place("BtnBuyRandon" + kind, {235, top + 150}, {400, 130});
    buy.AddComponent<engine::Image>(kWhite, art::kButtonGreen).raycastTarget = true;
    s.buy = &buy.AddComponent<engine::Button>();
    Picture(buy, "Gift", art::kGift, {-130, -6}, {84, 84});
    s.price = &Label(buy, "Caption", "", 52, {40, -6}, {280, 100});
    Node& equip = place("BtnEquip" + kind, {665, top + 150}, {400, 130});
    equip.AddComponent<engine::Image>(kWhite, art::kButtonBlue).raycastTarget = true;
    s.equip = &equip.AddComponent<engine::Button>();
    Label(equip, "Caption", "Equip", 56, {0, -6}, {360, 100});
    // The height is reserved for full rows: 3 rows means room for 3 * kColumns cells.
    s.grid = &place("Grid" + kind, {0, top + 230}, {900, shop_grid::ContentHeight(rows * shop_grid::kColumns)});
    // With a top-left pivot the grid's position is its upper corner, so position.y plus height
    // gives its lower edge; BuildShopPage relies on that to stack the sections.
    s.grid->transform.pivot = {0, 0};
    return s;
}

ShopUiGroup& BuildShopPage(Node& menu, const ShopConfig& config) {
    Node& page = Page(menu, "PageShop");
    auto& shop = page.AddComponent<ShopUiGroup>();
    shop.textShopTitle = &Label(page, "TextShopTitle", "SHOP", 96, {0, -500}, {700, 140});
    Node& tabs = Place(page, "Tabs", {0, -370}, {900, 120});
    shop.tabs.push_back(&BuildShopTab(tabs, "TabPageOffers", -220, {400, 120}, art::kCoin, "Coins"));
    shop.tabs.push_back(&BuildShopTab(tabs, "TabPageSkins", 220, {400, 120}, art::kTube, "Skins"));

    Node& offers = Place(page, "TabShopContent", {0, 200}, {900, 1100});
    shop.tabShop = &offers;
    // Shows every row, including the bonus one that BuildCoinOffers flags. They centre on -380,
    // -180 and 20 within the 1100 high area.
    for (const PopupShopCompact::Offer& offer : BuildCoinOffers(offers, config, -380))
        if (offer.row) offer.row->SetActive(true);
    // The name must match the one used in BuildCoinOffers, where the ad button component sits on
    // the row's own node.
    if (Node* ad = offers.Find("OfferWatchAd")) shop.buttonWatchAd = ad->GetComponent<ButtonShowRewardWithDelay>();

    // The skins scroll: tubes first, then themes.
    constexpr Vec2 kViewSize{900, 1120};
    engine::ScrollView& scroll = BuildScrollArea(page, "TabSkinContent", {0, 270}, kViewSize);
    shop.tabSkin = &scroll.GetNode();
    Node& content = *scroll.content;
    const Section tubes = SkinSection(content, "Tube", 0, 3);
    // The tubes' grid starts at 230, so the themes begin at 250 plus its height. Changing the
    // number of tube rows moves them along.
    const float themesTop = tubes.grid->transform.anchoredPosition.y + tubes.grid->transform.sizeDelta.y + 20;
    const Section themes = SkinSection(content, "Theme", themesTop, 2);
    // The content must reach past the last grid, or the lowest cells could not be scrolled into
    // view.
    content.transform.sizeDelta = {kViewSize.x,
                                   themes.grid->transform.anchoredPosition.y + themes.grid->transform.sizeDelta.y + 20};
    shop.btnBuyRandonTube = tubes.buy;
    shop.textPriceTube = tubes.price;
    shop.btnEquipTube = tubes.equip;
    shop.gridTube = tubes.grid;
    shop.btnBuyRandonTheme = themes.buy;
    shop.textPriceTheme = themes.price;
    shop.btnEquipTheme = themes.equip;
    shop.gridTheme = themes.grid;
    // The shop page makes its cells through this function, so it needs to know nothing of their
    // layout.
    shop.prefabShopTabItem = [](Node& parent) -> ShopTabItem& { return BuildShopTabItem(parent); };

    // Init follows the last field assignment; the page is switched off only after it is complete.
    shop.Init();
    shop.HidenContent();
    page.SetActive(false);
    return shop;
}

Node& BuildLeaderboardPage(Node& menu, MainMenuPager& pager) {
    Node& page = Page(menu, "PageLeaderboard");
    Label(page, "Title", "LEADERBOARD", 90, {40, -500}, {760, 140});
    Picture(page, "Trophy", art::kTrophy, {-370, -505}, {120, 120}, Color::Rgb(0xFFD23F));
    // The online screens put the ranking table in here, under the title.
    Node& group = Place(page, "LeaderBoardGroup", {0, 215}, {1000, 1250});
    engine::Text& waiting = Label(group, "TextWaiting", "The ranking loads when you are online.", 50, {0, 0},
                                  {860, 200}, Color::Rgb(0xC8D2EA));
    waiting.wrap = true;
    // Handed to the pager, so the table can be put in without searching for the node.
    pager.leaderBoardGroup = &group;
    page.SetActive(false);
    return page;
}

// Builds one bar entry: a button over the full bar height with an icon and a caption. The page it
// opens is set by the caller.
TabMenu& Entry(Node& bar, const std::string& name, int index, float x, const char* icon, const std::string& caption,
               Node& highlight) {
    Node& node = Place(bar, name, {x, 0}, {300, kBarHeight});
    // Fully transparent: it draws nothing but gives the button a touch area of 300 x 200, larger
    // than the icon.
    node.AddComponent<engine::Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    auto& entry = node.AddComponent<TabMenu>();
    entry.tab = &node.AddComponent<engine::Button>();
    entry.indexTab = index;
    // One highlight node is shared by all three entries, so only one tab can be marked at a time.
    entry.highlight = &highlight;
    Node& tile = Place(node, "TileTab", {0, -22}, {110, 110});
    tile.AddComponent<engine::Image>(kWhite, icon).preserveAspect = true;
    entry.tileTab = &tile;
    Label(node, "Caption", caption, 40, {0, 62}, {280, 60});
    return entry;
}

}  // namespace

MainMenuPager& BuildMainMenuPages(view::GamePlayUIGroup& screen, const ShopConfig& config) {
    Node& menu = *screen.panelMenu;
    auto& pager = menu.AddComponent<MainMenuPager>();
    ShopUiGroup& shop = BuildShopPage(menu, config);
    Node& leaderboard = BuildLeaderboardPage(menu, pager);

    // Anchored at the bottom edge and raised by half its height, so the bar fills exactly the
    // strip that Page leaves free.
    Node& bar = Place(menu, "TabMenuBar", {0, -kBarHeight / 2}, {1080, kBarHeight}, kBottom);
    bar.AddComponent<engine::Image>(kWhite, art::kBottomBar).raycastTarget = true;
    // Added before the entries, so it lies behind their icons and captions.
    Node& highlight = Place(bar, "Highlight", {0, 8}, {300, 180});
    highlight.AddComponent<engine::Image>(Color::Rgb(0xFFFFFF, 0.14f));
    // Entries 300 wide at -360, 0 and 360 leave gaps of 60 and span -510 to 510 of the bar's 1080.
    TabMenu& toShop = Entry(bar, "TabShop", 0, -360, art::kShop, "Shop", highlight);
    toShop.shopPage = &shop;
    // Home gets neither shopPage nor page, as there is no page built for it here.
    Entry(bar, "TabHome", 1, 0, art::kHome, "Home", highlight);
    TabMenu& toBoard = Entry(bar, "TabLeaderboard", 2, 360, art::kTrophy, "Ranking", highlight);
    toBoard.page = &leaderboard;
    // The entries were added in the order of their indexTab, 0 to 2; keep both in step when adding
    // one.
    for (TabMenu* entry : bar.GetComponentsInChildren<TabMenu>(true)) pager.tabs.push_back(entry);
    pager.Init();
    return pager;
}

}  // namespace meta
