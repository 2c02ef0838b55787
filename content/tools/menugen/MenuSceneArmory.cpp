// The gun screen over the 3D showroom, and the Black Market shop.
#include "MenuEconomy.h"
#include "MenuScene.h"
#include "Palette.h"

#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/FlagSlide.h"
#include "game/menus/HighlightPulse.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/menus/armory/BallisticSheet.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/menus/armory/SpeedUIValScript.h"
#include "game/menus/armory/SpeedValuesScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/RifleCatalogue.h"
#include "game/weapons/WeaponModels.h"

using eng::TextAnchor;

namespace {

// Skins 1 to 3 of each rifle: generated camouflage, two bought with cash and a
// gold one. Skin 3 of rifles 3 and 6 is also a calendar reward.
const char* const kSkinTextures[6][3] = {
    {"textures/camo_woodland", "textures/camo_desert", "textures/camo_red"},
    {"textures/camo_desert", "textures/camo_tiger", "textures/camo_urban"},
    {"textures/camo_woodland", "textures/camo_snow", "textures/camo_tiger"},
    {"textures/camo_urban", "textures/camo_woodland", "textures/camo_red"},
    {"textures/camo_tiger", "textures/camo_snow", "textures/camo_desert"},
    {"textures/camo_woodland", "textures/camo_urban", "textures/camo_red"},
};

// Turns a texture path into the label under its swatch by looking for a word in it; the first
// match wins, so "textures/camo_snow" reads ARCTIC. A camouflage added to the table without a line
// here would be labelled FACTORY, the same as the unpainted slot.
std::string skinName(const std::string& texture)
{
    if (texture.find("woodland") != std::string::npos) return "WOODLAND";
    if (texture.find("desert") != std::string::npos) return "DESERT";
    if (texture.find("urban") != std::string::npos) return "URBAN";
    if (texture.find("snow") != std::string::npos) return "ARCTIC";
    if (texture.find("tiger") != std::string::npos) return "TIGER";
    if (texture.find("red") != std::string::npos) return "CRIMSON";
    return "FACTORY";
}

// One row of the attachment bar with the four grades it opens. demoName does double duty: it is
// the argument sent to the gun script and the stem of the widget names, so "Scope" also makes
// ScopeButton and ScopePanel.
struct AttachKind {
    const char* demoName;  // InstanceAttchmntName
    const char* title;
    int category;          // shop category of the grade locks
    const char* sprite;
    // Entry 0 is the fitting that needs no purchase; entries 1 to 3 are the shop's tiers. For the
    // scope, entry 2 is "6x", sold there as the tier 2 card.
    const char* grades[4];
};

// The position in this table is the row on the bar, the number passed to leftBarInnerDisable and
// the index in LeftToggleBar, so reordering it moves all three together.
const AttachKind kKinds[4] = {
    {"Scope", "SCOPE", Keys::BlackMarket::Scope, "sprites/scope", {"IRON", "4x", "6x", "8x"}},
    {"Supp", "MUZZLE", Keys::BlackMarket::Muzzle, "sprites/muzzle", {"BARE", "SUPPRESSOR", "COMPENSATOR", "SNIPER COMP"}},
    {"Meg", "MAGAZINE", Keys::BlackMarket::Magazine, "sprites/magazine", {"5", "5x2", "5x4", "5x6"}},
    {"Grip", "GRIP", Keys::BlackMarket::Grip, "sprites/grip", {"STOCK", "GROOVED", "LEATHER", "ALUMINIUM"}},
};

} // namespace

// Fills the armory screen and, on the way, the gun script's lists. Those lists have no keys: a
// rifle or skin is known by its position, so the order of the pushes is part of the data. It needs
// the script objects, the containers and the display rifles, and must come before wire(), which
// passes the grade locks on to the economy script.
void MenuScene::buildArmory()
{
    eng::GameObject& s = *armory_;
    eng::Button& back = ui_.iconButton(s, "BackButton", Box::at(0, 1, 16, -12, 64, 64), "sprites/arrow_left",
                                       Palette::kPanelLight, Palette::kKhaki);
    Ui::clickObj(back, *navObj_, "WeaponBackClick", *armory_);
    back.backKey = true;
    ui_.text(s, "Title", Box::at(0, 1, 96, -18, 400, 50), "ARMORY", 36, Palette::kText, TextAnchor::MiddleLeft, true);

    // The rifle's name and bars; every display rifle writes its own values here.
    eng::GameObject& info = ui_.panel(s, "NamePanel", Box::at(0, 1, 24, -92, 420, 206), {0.07f, 0.085f, 0.095f, 0.88f});
    eng::Text& name = ui_.text(info, "RifleName", Box::at(0, 1, 20, -12, 300, 44), RifleCatalogue::rifle(1).name, 34,
                               Palette::kAmber, TextAnchor::MiddleLeft, true);
    eng::GameObject& locked = ui_.panel(info, "Locked", Box::at(1, 1, -14, -16, 110, 36), Palette::kRedDark,
                                        "sprites/rounded_small", false);
    ui_.icon(locked, "Icon", Box::at(0, 0.5f, 6, 0, 24, 24), "sprites/lock", Palette::kText);
    ui_.text(locked, "Text", Box::fill(32, 0, 6, 0), "LOCKED", 16, Palette::kText, TextAnchor::MiddleLeft, true);
    locked.setActive(false);
    guns_->Locked = &locked;
    const char* const statNames[4] = {"ACCURACY", "DAMAGE", "RANGE", "HANDLING"};
    // Filled in the order of statNames, and the four assignments after the loop rely on that
    // order: swapping two names without swapping the assignments would put a value beside the
    // wrong caption.
    eng::Image* bars[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Rows go down 33 units at a time from -70. The last one starts at -169 and its 26-unit
        // caption ends at -195, inside the panel's 206; a fifth row would not fit.
        const float y = -70 - float(i) * 33;
        ui_.text(info, std::string("Stat") + statNames[i], Box::at(0, 1, 20, y, 130, 26), statNames[i], 16,
                 Palette::kTextDim, TextAnchor::MiddleLeft, true);
        bars[i] = &ui_.bar(info, std::string("Bar") + statNames[i], Box::at(0, 1, 150, y - 4, 250, 18), Palette::kInset,
                           Palette::kOlive, 0.5f);
    }
    statBars_->Accuracy = bars[0];
    statBars_->Damage = bars[1];
    statBars_->Range = bars[2];
    statBars_->Handling = bars[3];
    // The rifles share this one text. The component is dereferenced unchecked, so a display rifle
    // has to carry a SpeedUIValScript before this runs.
    for (eng::GameObject* r : rifles_) r->getComponent<SpeedUIValScript>()->gunText = &name;

    // How the rifle's bullets fly with the mounted magazine and muzzle device.
    eng::GameObject& card = ui_.panel(s, "BallisticsPanel", Box::at(1, 1, -24, -156, 380, 164),
                                      {0.07f, 0.085f, 0.095f, 0.88f});
    // The sheet gets the gun script to read from and the blank texts to write into. The captions
    // are fixed and stay out of its fields.
    auto& sheet = card.addComponent<BallisticSheet>();
    sheet.guns = guns_;
    ui_.text(card, "Title", Box::at(0, 1, 16, -8, 170, 28), "BALLISTICS", 18, Palette::kKhaki, TextAnchor::MiddleLeft, true);
    sheet.velocityText = &ui_.text(card, "Velocity", Box::at(1, 1, -16, -6, 120, 32), "", 24, Palette::kAmber,
                                   TextAnchor::MiddleRight, true);
    ui_.text(card, "VelocityCaption", Box::at(1, 1, -140, -8, 90, 28), "MUZZLE", 14, Palette::kTextDim,
             TextAnchor::MiddleRight, true);
    ui_.text(card, "ZeroCaption", Box::at(0, 1, 16, -38, 60, 24), "ZERO", 14, Palette::kTextDim, TextAnchor::MiddleLeft,
             true);
    sheet.zeroText = &ui_.text(card, "Zero", Box::at(0, 1, 64, -38, 80, 24), "", 16, Palette::kText,
                               TextAnchor::MiddleLeft, true);
    const char* const rows[3] = {"RANGE", "DROP", "WIND 5 m/s"};
    for (int row = 0; row < 3; ++row) {
        const float y = -70 - float(row) * 30;
        ui_.text(card, std::string("Row") + std::to_string(row), Box::at(0, 1, 16, y, 110, 26), rows[row], 14,
                 Palette::kTextDim, TextAnchor::MiddleLeft, true);
        // Columns are 52 apart and 54 wide, starting at 112. The fifth ends at 374 of the panel's
        // 380 units, so a longer range table would need a wider panel or narrower cells.
        for (size_t i = 0; i < Ballistics::kTableRanges.size(); ++i) {
            const Box cell = Box::at(0, 1, 112 + float(i) * 52, y, 54, 26);
            const std::string cellName = std::string(row == 0 ? "Range" : row == 1 ? "Drop" : "Drift") + std::to_string(i);
            if (row == 0) {
                // The distances are constants, so they are written once here and no reference to
                // them is kept.
                ui_.text(card, cellName, cell, std::to_string(Ballistics::kTableRanges[i]) + " m", 14, Palette::kKhaki,
                         TextAnchor::MiddleCenter, true);
                continue;
            }
            // Cells are appended from left to right, so entry i of dropTexts or driftTexts belongs
            // to entry i of kTableRanges.
            eng::Text& t = ui_.text(card, cellName, cell, "", 14, Palette::kText, TextAnchor::MiddleCenter);
            (row == 1 ? sheet.dropTexts : sheet.driftTexts).emplace_back(&t);
        }
    }

    // The owned rifles.
    eng::GameObject& roster = ui_.node(s, "Roster", Box::at(1, 1, -24, -92, 6 * 58, 50));
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        // The roster is sized for six chips at 58 units each: the sixth starts at 290 and ends at
        // 340 of 348. Rifle n is entry n - 1 of StorageGuns.
        eng::GameObject& chip = ui_.panel(roster, "Owned" + std::to_string(n), Box::at(0, 0.5f, float(n - 1) * 58, 0, 50, 50),
                                          Palette::kPanel, "sprites/rounded_small", false);
        ui_.text(chip, "Number", Box::fill(), std::to_string(n), 22, Palette::kKhaki, TextAnchor::MiddleCenter, true);
        guns_->StorageGuns.emplace_back(&chip);
    }

    eng::Button& prev = ui_.iconButton(s, "PrevButton", Box::at(0.5f, 0.5f, -440, 0, 72, 72), "sprites/arrow_left",
                                       {0.1f, 0.12f, 0.13f, 0.85f}, Palette::kText);
    Ui::click(prev, *armoryObj_, "LeftButtonClicked");
    eng::Button& next = ui_.iconButton(s, "NextButton", Box::at(0.5f, 0.5f, 440, 0, 72, 72), "sprites/arrow",
                                       {0.1f, 0.12f, 0.13f, 0.85f}, Palette::kText);
    Ui::click(next, *armoryObj_, "RightButtonClicked");

    // Choosing, buying, previewing.
    eng::Button& select = ui_.button(s, "SelectButton", Box::at(1, 0, -24, 24, 230, 74), "SELECT", Styles::primary(28));
    Ui::click(select, *armoryObj_, "SelectButtonClicked");
    select.firstFocus = true;
    eng::Button& buy = ui_.button(s, "BuyButton", Box::at(1, 0, -270, 24, 230, 74), "", Styles::secondary(24));
    // The button was made with an empty caption because its word, coin and price are placed
    // separately. The price starts at 118 and may run to 222 of the button's 230 units.
    ui_.text(buy.gameObject(), "Label", Box::at(0, 0.5f, 16, 0, 70, 40), "BUY", 24, Palette::kText, TextAnchor::MiddleLeft,
             true);
    ui_.icon(buy.gameObject(), "CashIcon", Box::at(0, 0.5f, 84, 0, 30, 30), "sprites/cash", Palette::kCash);
    guns_->GunPriceText = &ui_.text(buy.gameObject(), "Price", Box::at(0, 0.5f, 118, 0, 104, 40), "", 24, Palette::kText,
                                    TextAnchor::MiddleLeft, true);
    // Starts hidden; the gun script is given the object as BuyButton and the text as GunPriceText,
    // so it can show the button and fill in the amount.
    buy.gameObject().setActive(false);
    Ui::click(buy, *armoryObj_, "BuyButtonClicked");
    guns_->BuyButton = &buy.gameObject();
    // Rifle 1 has no entry, so this list is shifted against the others: rifle n's price is at n -
    // 2, and entry 0 belongs to rifle 2.
    for (int n = 2; n <= RifleCatalogue::kRifleCount; ++n) guns_->gunPrices.push_back(RifleCatalogue::rifle(n).price);
    eng::Button& preview = ui_.iconButton(s, "PreviewButton", Box::at(1, 0, -24, 112, 64, 64), "sprites/target",
                                          Palette::kPanelLight, Palette::kKhaki);
    Ui::click(preview, *armoryObj_, "PreviewClick");
    eng::Button& freeCash = ui_.button(s, "FreeCashButton", Box::at(1, 0, -100, 112, 200, 64), "FREE CASH",
                                       Styles::primary(18));
    ui_.icon(freeCash.gameObject(), "Icon", Box::at(0, 0.5f, 10, 0, 28, 28), "sprites/play", Palette::kTextDark);
    Ui::clickInt(freeCash, *economyObj_, "VideoButtonClicked", 2);
    freeCash.gameObject().addComponent<RewardedVideoButton>();
    freeCash.gameObject().setActive(false);
    guns_->VideoButtomBar.emplace_back(&freeCash.gameObject());

    // Skins: one panel per rifle, four swatches each, and the shared confirm bars.
    eng::GameObject& skinsArea = ui_.node(s, "SkinBar", Box::at(0.5f, 0, -60, 20, 4 * 118, 150));
    // The six panels lie on top of one another in the same area, so no more than one should be
    // active at a time. Rifle 1's is the one shown at first, matching the name the info panel
    // starts with.
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        eng::GameObject& panel = ui_.panel(skinsArea, "Skins" + std::to_string(n), Box::fill(), {0.07f, 0.085f, 0.095f, 0.88f});
        panel.setActive(n == 1);
        guns_->GunsSkins.emplace_back(&panel);
        // Taken by reference and filled in place; GunTexturres must already hold a record for this
        // rifle, since none is added here.
        GunSkinsClass& rec = guns_->GunTexturres[size_t(n - 1)];
        for (int i = 0; i < 4; ++i) {
            // The table holds the bought skins alone, hence i - 1. Skin 3 of rifle 3 is
            // kSkinTextures[2][2], the tiger pattern.
            const std::string texture = i == 0 ? std::string() : kSkinTextures[n - 1][i - 1];
            rec.Textures.push_back({texture});
            eng::GameObject& slot = ui_.node(panel, "Skin" + std::to_string(i), Box::at(0, 0.5f, 12 + float(i) * 116, 8, 104, 126));
            // The outline is 104 square against the swatch's 96 and sits 4 higher, which leaves an
            // even rim of 4 units. It is made first so that the swatch covers its middle. Skin 0
            // starts out marked as the chosen one.
            eng::GameObject& outline = ui_.panel(slot, "Outline", Box::at(0.5f, 1, 0, 4, 104, 104), Palette::kAmber,
                                                 "sprites/rounded_small", false);
            outline.setActive(i == 0);
            rec.SOutline.emplace_back(&outline);
            ButtonStyle st;
            st.sprite = "sprites/rounded_small";
            // White leaves the colours of the texture untinted.
            st.fill = eng::Color(1, 1, 1, 1);
            eng::Button& swatch = ui_.button(slot, "Swatch", Box::at(0.5f, 1, 0, 0, 96, 96), "", st);
            // The factory paint is the rifle's wooden furniture.
            swatch.gameObject().getComponent<eng::Image>()->sprite.path = i == 0 ? std::string("textures/planks") : texture;
            Ui::clickInt(swatch, *armoryObj_, "skinClick", i);
            ui_.text(slot, "Name", Box::at(0.5f, 0, 0, -2, 110, 24), i == 0 ? "FACTORY" : skinName(texture), 14,
                     Palette::kTextDim, TextAnchor::MiddleCenter, true);
            // Factory paint has no lock, price or owned mark. From here on the lists are one
            // shorter: Textures and SOutline are indexed by the skin number, but locks, prices and
            // storageSkins by the skin number minus one.
            if (i == 0) continue;
            eng::GameObject& lock = ui_.panel(swatch.gameObject(), "Lock", Box::fill(), {0, 0, 0, 0.6f}, "sprites/rounded_small",
                                              false);
            ui_.icon(lock, "Icon", Box::at(0.5f, 1, 0, -10, 34, 34), "sprites/lock", Palette::kText);
            // skinPrice() returns a bare number, so the currency is decided here and has to agree
            // with it: skins 1 and 2 in cash, skin 3 in gold.
            const bool gold = i == 3;
            ui_.icon(lock, "Currency", Box::at(0, 0, 8, 10, 24, 24), gold ? "sprites/gold" : "sprites/cash",
                     gold ? Palette::kGold : Palette::kCash);
            // The same value goes on the label and into the record, so the amount shown and the
            // amount stored cannot differ.
            const int price = MenuEconomy::skinPrice(n, i);
            ui_.text(lock, "Price", Box::at(0, 0, 34, 8, 60, 28), std::to_string(price), 18, Palette::kText,
                     TextAnchor::MiddleLeft, true);
            rec.locks.emplace_back(&lock);
            rec.prices.push_back(price);
            eng::GameObject& owned = ui_.icon(swatch.gameObject(), "Owned", Box::at(1, 1, -4, -4, 26, 26), "sprites/check",
                                              Palette::kCash);
            // The lock starts visible and the check mark hidden, the state of a skin not yet
            // bought.
            owned.setActive(false);
            rec.storageSkins.emplace_back(&owned);
        }
    }
    // One confirm bar per skin number serves the six rifles, and BuyDia is indexed by that number.
    // The bars are made after the swatches, so a second pass below finds each swatch by a path
    // such as "Skin2/Swatch" and binds it to its bar. Renaming either part of that path would
    // leave the swatch without its bar, because a failed lookup is skipped.
    for (int i = 0; i < 4; ++i) {
        // The skin area ends 170 units above the bottom edge and this starts at 182, so the
        // swatches stay visible while the question is open.
        eng::GameObject& bar = ui_.panel(s, "SkinBuy" + std::to_string(i), Box::at(0.5f, 0, -60, 182, 472, 70),
                                         {0.07f, 0.085f, 0.095f, 0.95f});
        bar.setActive(false);
        ui_.text(bar, "Text", Box::at(0, 0.5f, 20, 0, 220, 40), i == 0 ? "Back to factory paint?" : "Paint this rifle?", 20,
                 Palette::kText, TextAnchor::MiddleLeft);
        eng::Button& ok = ui_.button(bar, "EquipButton", Box::at(1, 0.5f, -78, 0, 160, 52), i == 0 ? "APPLY" : "BUY / APPLY",
                                     Styles::primary(18));
        Ui::clickInt(ok, *armoryObj_, "skinBuyClick", i);
        // Hides the bar whatever the gun script decides about the purchase.
        Ui::clickObj(ok, *switchObj_, "Hide", bar);
        eng::Button& close = ui_.iconButton(bar, "CloseButton", Box::at(1, 0.5f, -12, 0, 52, 52), "sprites/close",
                                            Palette::kPanelLight, Palette::kTextDim);
        Ui::clickObj(close, *switchObj_, "Hide", bar);
        close.backKey = true;
        ok.firstFocus = true;
        guns_->BuyDia.emplace_back(&bar);
    }
    // Each swatch also opens its confirm bar.
    for (auto& panelRef : guns_->GunsSkins)
        for (int i = 0; i < 4; ++i)
            if (eng::Transform* sw = panelRef->transform().find("Skin" + std::to_string(i) + "/Swatch"))
                Ui::clickObj(*sw->gameObject().getComponent<eng::Button>(), *switchObj_, "Show", *guns_->BuyDia[size_t(i)]);

    // The left attachment bar slides out on its animator's "ON" flag.
    eng::GameObject& bar = ui_.node(s, "AttachBar", Box::at(0, 0.5f, -232, -118, 230, 330));
    bar.addComponent<eng::Animator>();
    auto& slide = bar.addComponent<FlagSlide>();
    // Must equal the position the bar is built at, or it would jump when the slide first takes
    // over. At -232 the 230-unit bar ends 2 units off the screen's left edge, while its tab,
    // reaching 46 past the bar, stays within reach.
    slide.offPosition = {-232, -118};
    slide.onPosition = {16, -118};
    ui_.panel(bar, "Back", Box::fill(), {0.07f, 0.085f, 0.095f, 1.0f});
    // The pull tab hangs off the bar's lower corner, below where the grades open.
    eng::Button& tab = ui_.iconButton(bar, "Tab", Box::at(1, 0, 46, 0, 50, 110), "sprites/arrow", Palette::kOliveDark,
                                      Palette::kKhaki);
    // The bar passes itself as the argument, as the script has to know which object to slide.
    Ui::clickObj(tab, *armoryObj_, "LeftBarArrowClick", bar);
    ui_.text(bar, "Title", Box::at(0.5f, 1, 0, -10, 200, 30), "ATTACHMENTS", 18, Palette::kKhaki, TextAnchor::MiddleCenter,
             true);
    for (int k = 0; k < 4; ++k) {
        const AttachKind& kind = kKinds[k];
        // Rows are 68 apart: the fourth starts at -254 and ends at -312 of the bar's 330 units, so
        // a fifth kind would need a taller bar.
        eng::Button& b = ui_.button(bar, std::string(kind.demoName) + "Button", Box::at(0.5f, 1, 0, -50 - float(k) * 68, 200, 58),
                                    kind.title, Styles::quiet(18));
        ui_.icon(b.gameObject(), "Icon", Box::at(0, 0.5f, 10, 0, 34, 34), kind.sprite, Palette::kKhaki);
        Ui::clickInt(b, *armoryObj_, "leftBarInnerDisable", k);
        // The grades open beside the bar, its top edge level with the bar's, in a
        // two-by-two grid short enough to stay clear of the skin bar below.
        Box gradesBox = Box::at(1, 1, 10, 0, 318, 188);
        // The box is anchored to the bar's top right corner; moving the pivot to the panel's own
        // top left makes it open outward, 10 units to the right, instead of lying over the bar.
        gradesBox.pivot = {0, 1};
        eng::GameObject& grades = ui_.panel(bar, std::string(kind.demoName) + "Panel", gradesBox,
                                            {0.07f, 0.085f, 0.095f, 0.95f});
        grades.setActive(false);
        guns_->LeftToggleBar.emplace_back(&grades);
        ui_.text(grades, "Title", Box::at(0.5f, 1, 0, -10, 290, 30), kind.title, 18, Palette::kKhaki,
                 TextAnchor::MiddleCenter, true);
        for (int g = 0; g < 4; ++g) {
            // Columns come from g % 2 and rows from the whole-number g / 2. Grade 3 lands in
            // column 1, row 1, at 162, -116, and ends at 306, -174 inside the 318 x 188 panel.
            eng::Button& gb = ui_.button(grades, "Grade" + std::to_string(g), Box::at(0, 1, 12 + float(g % 2) * 150, -50 - float(g / 2) * 66, 144, 58),
                                         kind.grades[g], Styles::secondary(17));
            // A binding carries one argument, so the part and the grade are sent as two calls, the
            // part bound first.
            Ui::clickStr(gb, *armoryObj_, "InstanceAttchmntName", kind.demoName);
            Ui::clickInt(gb, *armoryObj_, "InstanceAttchmntNo", g);
            // Grade 0 needs no purchase, so it gets no lock and has no place in gradeLocks_.
            if (g == 0) continue;
            // Bought in the shop: the shop's refresh hides the lock of every owned tier.
            eng::GameObject& lock = ui_.panel(gb.gameObject(), "Lock", Box::fill(), {0.02f, 0.02f, 0.02f, 0.78f},
                                              "sprites/rounded_small", true);
            ui_.icon(lock, "Icon", Box::at(1, 1, -4, -4, 20, 20), "sprites/lock", Palette::kTextDim);
            // Category minus one and tier minus one, the indexing wire() uses when it hands the
            // locks to the economy script. Category 7, tier 3 is [6][2].
            gradeLocks_[size_t(kind.category - 1)][size_t(g - 1)] = &lock;
        }
    }

    // Appended by rifle number, so rifle n's paint material is entry n - 1, in step with GunsSkins
    // and StorageGuns.
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) guns_->materials.push_back({WeaponModels::paintMaterial(n)});
}

// Builds one card of the shop's strip and binds its buy button. `unlock` is the name of a method
// on the economy script and `value` its argument; the name is plain text, so the compiler will not
// notice a misspelling. `status` may be null for goods that need no changing label.
void MenuScene::shopCard(eng::GameObject& content, int slot, const std::string& name, const std::string& title,
                         const std::string& subtitle, const std::string& sprite, bool gold, int price,
                         const std::string& unlock, int value, eng::Text** status)
{
    eng::GameObject& card = ui_.node(content, name, Box::at(0, 0.5f, 16 + float(slot) * 216, 0, 200, 424));
    // Animator and glow both start disabled, so a new card lies still. wire() passes the animators
    // of the twelve attachment cards to the level script as marketUpgrades.
    card.addComponent<eng::Animator>().setEnabled(false);
    eng::GameObject& glow = ui_.panel(card, "Glow", Box::fill(-6, -6, -6, -6), Palette::kAmber, "sprites/rounded", false);
    glow.getComponent<eng::Image>()->setEnabled(false);
    card.addComponent<HighlightPulse>().glow = glow.getComponent<eng::Image>();
    // Drawn after the glow and 6 units smaller on each side, so the glow shows as a rim around the
    // card.
    ui_.panel(card, "Face", Box::fill(), Palette::kPanel, "sprites/rounded", false);
    ui_.panel(card, "IconBack", Box::at(0.5f, 1, 0, -22, 140, 140), Palette::kInset, "sprites/circle", false);
    ui_.icon(card, "Icon", Box::at(0.5f, 1, 0, -40, 104, 104), sprite, Palette::kKhaki);
    ui_.text(card, "Title", Box::at(0.5f, 1, 0, -176, 184, 56), title, 22, Palette::kText, TextAnchor::MiddleCenter, true);
    ui_.text(card, "Subtitle", Box::at(0.5f, 1, 0, -232, 184, 44), subtitle, 16, Palette::kTextDim, TextAnchor::UpperCenter);
    eng::GameObject& priceRow = ui_.node(card, "Price", Box::at(0.5f, 0, 0, 96, 184, 40));
    ui_.icon(priceRow, "Icon", Box::at(0.5f, 0.5f, -52, 0, 32, 32), gold ? "sprites/gold" : "sprites/cash",
             gold ? Palette::kGold : Palette::kCash);
    ui_.text(priceRow, "Amount", Box::at(0.5f, 0.5f, 28, 0, 110, 36), std::to_string(price), 26, Palette::kText,
             TextAnchor::MiddleLeft, true);
    ButtonStyle st = Styles::quiet(22);
    st.bold = true;
    st.text = Palette::kKhaki;
    eng::Button& b = ui_.button(card, "BuyButton", Box::at(0.5f, 0, 0, 22, 170, 62), "BUY", st);
    // The unlock call carries no more than the value, so the price has to reach the economy script
    // in a call of its own, bound ahead of it. It is the same number the card displays.
    Ui::clickInt(b, *economyObj_, "priceSet", price);
    Ui::clickInt(b, *economyObj_, unlock, value);
    b.firstFocus = true;  // the first card in view
    // Hands back the button's own caption, which lets the economy script replace "BUY" once wire()
    // has stored it in soldOutText.
    if (status) *status = Ui::label(b);
}

// Builds the shop from one table. Besides the widgets it leaves behind the scroll view for the
// level script, the status texts and the highlighted cards, which wire() picks up later.
void MenuScene::buildShop()
{
    eng::GameObject& s = *shop_;
    ui_.backdrop(s, "Backdrop", {0.04f, 0.045f, 0.04f, 1.0f});
    eng::Button& back = header(s, "BLACK MARKET", "Attachments fit every rifle; supplies restock your kit");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *shop_);
    Ui::click(back, *navObj_, "AdCalling");

    // The cards run the screen's width: a wider screen shows more of them.
    Box listBox = Box::at(0.5f, 0.5f, 0, -10, 0, 456);
    // Box::at() gives a single anchor point, so the horizontal stretch is set by hand. With
    // anchors at 0 and 1 the width is relative to the parent: -44 means 22 units free on either
    // side, 1236 on a 1280-wide screen.
    listBox.anchorMin.x = 0;
    listBox.anchorMax.x = 1;
    listBox.size.x = -44;
    eng::GameObject& list = ui_.node(s, "List", listBox);
    ui_.image(list, "", {0, 0, 0, 0.25f}, true);
    auto& scroll = list.addComponent<eng::ScrollRect>();
    // Sets both the table's length and the strip's width. Too many rows will not compile, but too
    // few would leave zeroed ones at the end whose null names cannot be turned into strings.
    const int cards = 16;
    eng::GameObject& content = ui_.node(list, "Content", Box{});
    auto& crt = *content.getComponent<eng::RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {0, 1};
    crt.pivot = {0, 0.5f};
    // Cards take 216 units, 200 of card and 16 of gap, after a first gap of 16. Sixteen cards need
    // 3472, and the last ends at 3456, which leaves the same margin on the right. The height of 0
    // means as tall as the list.
    crt.sizeDelta = {16 + float(cards) * 216, 0};
    scroll.content = &crt;
    shopList_ = &list;
    levels_->scrollRect = &scroll;

    eng::Button& upgrades = ui_.button(s, "UpgradesTab", Box::at(0.5f, 0, -90, 18, 170, 50), "UPGRADES", Styles::quiet(18));
    Ui::clickFloat(upgrades, list, "setHorizontalNormalizedPosition", 0.0f);
    eng::Button& supplies = ui_.button(s, "SuppliesTab", Box::at(0.5f, 0, 90, 18, 170, 50), "SUPPLIES", Styles::quiet(18));
    Ui::click(supplies, *levelsObj_, "HealthVisionClick");

    // The order keeps each item a level asks for in view at the scroll position
    // the level panel jumps to: 0 for the first five, 0.4 for the middle, 0.9 for
    // the tier-3 items and 1 for the supplies at the end.
    struct Item {
        // Also the widget's name, and so part of the paths the tutorial wiring looks up, such as
        // "List/Content/Scope1/BuyButton".
        const char* name;
        const char* title;
        const char* subtitle;
        const char* sprite;
        int category;  // 0 for supplies
        // For attachments the grade from 1 to 3; for supplies it just tells the two goods sharing
        // an unlock method apart. Either way it is the argument of that method.
        int tier;
        // Place in marketUpgrades, or -1 for supplies. Grips have 0 to 2, scopes 3 to 5, muzzles 6
        // to 8 and magazines 9 to 11, by rising tier whatever the order of the cards.
        int highlight;
        const char* unlock;
    };
    // On a 1280-wide screen 1236 of the 3472 units are visible, which leaves 2236 to scroll.
    // Position 0.9 starts the view at about 2012 and ends it at 3248, so Scope3 to HealthKit, at
    // 2176 to 3240, are whole. Moving a row, or adding one, shifts these windows, and the jump
    // positions have to be checked again.
    const Item items[cards] = {
        {"Grip1", "Grooved Grip", "Improved grooved grip: steadier hold", "sprites/grip", 1, 1, 0, "GripUnlock"},
        {"Scope1", "4x Scope", "Brings targets four times closer", "sprites/scope", 2, 1, 3, "ScopeUnlock"},
        {"Mag1", "Magazine 5x2", "Ten rounds between reloads", "sprites/magazine", 3, 1, 9, "MegzineUnlock"},
        {"Mag2", "Magazine 5x4", "Twenty rounds between reloads", "sprites/magazine", 3, 2, 10, "MegzineUnlock"},
        {"Muzzle1", "AR Suppressor", "Quieter shots, later alerts", "sprites/muzzle", 7, 1, 6, "suppressorUnlock"},
        {"Muzzle2", "AR Compensator", "Less muzzle climb", "sprites/muzzle", 7, 2, 7, "suppressorUnlock"},
        {"Grip2", "Leather Grip", "Firm grip in any weather", "sprites/grip", 1, 2, 1, "GripUnlock"},
        {"Scope2", "6x Scope", "Six times magnification", "sprites/scope", 2, 2, 4, "ScopeUnlock"},
        {"Energy5", "Energy +5", "Five more deployments", "sprites/energy", 0, 1, -1, "EnergyUnlock"},
        {"Energy12", "Energy +12", "A full field pack", "sprites/energy", 0, 2, -1, "EnergyUnlock"},
        {"Scope3", "8x Scope", "Eight times: the longest reach", "sprites/scope", 2, 3, 5, "ScopeUnlock"},
        {"Muzzle3", "Sniper Compensator", "Barely any climb", "sprites/muzzle", 7, 3, 8, "suppressorUnlock"},
        {"Mag3", "Magazine 5x6", "Thirty rounds between reloads", "sprites/magazine", 3, 3, 11, "MegzineUnlock"},
        {"Grip3", "Aluminium Grip", "Dotted aluminium: rock steady", "sprites/grip", 1, 3, 2, "GripUnlock"},
        {"HealthKit", "Health Kit", "Restores your health in a mission", "sprites/healthkit", 0, 1, -1, "healthVisionUnlock"},
        {"Scanner", "X-Ray Scanner", "Shows enemies through walls", "sprites/scanner", 0, 2, -1, "healthVisionUnlock"},
    };
    for (int i = 0; i < cards; ++i) {
        const Item& it = items[i];
        int price = 0;
        bool gold = false;
        if (it.category != 0) {
            // Tier alone sets an attachment's price and currency: Grip2 costs 4000 cash and Grip3
            // 400 gold.
            gold = it.tier == 3;
            price = it.tier == 1 ? MenuEconomy::kTier1Cash : it.tier == 2 ? MenuEconomy::kTier2Cash : MenuEconomy::kTier3Gold;
        } else if (std::string(it.unlock) == "EnergyUnlock") {
            // Energy is sold for gold in both sizes, so Energy12 costs 50 gold; the health kit and
            // the scanner fall through to the cash prices.
            gold = true;
            price = it.tier == 1 ? MenuEconomy::kEnergySmallGold : MenuEconomy::kEnergyLargeGold;
        } else {
            price = it.tier == 1 ? MenuEconomy::kHealthKitCash : MenuEconomy::kScannerCash;
        }
        // Points straight into the member array, where shopCard() stores the caption. Supplies can
        // be bought again and again, so they pass null and keep their "BUY".
        eng::Text** status = it.category != 0 ? &shopStatus_[size_t(it.category - 1)][size_t(it.tier - 1)] : nullptr;
        shopCard(content, i, it.name, it.title, it.subtitle, it.sprite, gold, price, it.unlock, it.tier, status);
        if (it.highlight >= 0) {
            // The card was added a moment ago under this name, so the lookup succeeds; names must
            // stay unique within the strip for it to find the right one.
            eng::Transform* card = content.transform().find(it.name);
            highlights_[size_t(it.highlight)] = &card->gameObject();
        }
    }
}
