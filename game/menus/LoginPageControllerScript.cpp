/*
 * Fills the player's profile from the save data and stores the edits made there. Initialization
 * does nearly all the work: it rereads each value, and also writes two, the player ID on first use
 * and the mark of the last announced level. EnterName and EnterNamesFlags save a single value and
 * update the matching widgets directly, without a full refresh.
 */
#include "game/menus/LoginPageControllerScript.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/StoreLinks.h"

#include <cmath>

void LoginPageControllerScript::start()
{
    Initialization();
}

void LoginPageControllerScript::Initialization()
{
    // Can run again at any time: an ID already assigned is kept, and a level already announced is
    // not announced twice.
    eng::PrefStore& p = MenuUtil::prefs(*this);
    currentTime = Keys::TotalTime.get(p);
    MenuUtil::setText(totalPlayedTime, ToMinuteSeconds(currentTime));

    const int c = Keys::TotalCompleteLevel.get(p);
    const int u = Keys::LevelUp.get(p);
    // Two completed levels make one player level. With c = 7, h is 3 and the player is at level 4;
    // a mark u of 4 or less announces it and moves the mark to 5. At c = 8, h is 4, the mark 5
    // passes the test again, and level 5 is announced.
    const int h = c / 2;
    // A level reached or passed since the last announcement is announced once;
    // two completions between visits may pass one, and the count must not stall there.
    if (u <= h + 1) {
        Keys::LevelUp.set(p, h + 2);
        if (Keys::TutorialOfUpgrade.get(p) == Keys::TutorialsDone) MenuUtil::show(levelUp, true);
        MenuUtil::setText(levelUpText, "Level " + std::to_string(h + 1));
        if (levelBar) levelBar->fillAmount = 0.0f;
    } else if (levelBar) {
        // The bar has two states and does not measure progress: empty on the visit that announces
        // a level, 0.6 on the others.
        levelBar->fillAmount = 0.6f;
    }
    MenuUtil::setText(levelInner, "LEVEL:" + std::to_string(h + 1));
    MenuUtil::setText(levelTop, "Level " + std::to_string(h + 1));

    // Each full pair of completions is worth 13 trophies, so h = 3 shows 39.
    const std::string trophyText = eng::FormatFloat(float(h) * 13.0f);
    MenuUtil::setText(Innertrophies, trophyText);
    MenuUtil::setText(trophies, trophyText);

    int id = Keys::ID.get(p);
    // 0 means no ID yet. The random range starts at 100000, so a new ID has six digits and cannot
    // be mistaken for a missing one.
    if (id == 0) {
        id = engine().random().range(100000, 999999);
        Keys::ID.set(p, id);
    }
    MenuUtil::setText(Id, "ID: " + std::to_string(id));

    MenuUtil::setText(Headshot, std::to_string(Keys::Headshot.get(p)));
    MenuUtil::setText(kill, std::to_string(Keys::Totalkill.get(p)));
    MenuUtil::setText(totalCash, std::to_string(Keys::totalCash.get(p)));
    MenuUtil::setText(TotalGold, std::to_string(Keys::TotalGold.get(p)));

    const std::string name = Keys::Name.get(p);
    MenuUtil::setText(NamePlayerTop, name);
    // The member refers to an object in the scene; the eng::InputField component is looked up on
    // it.
    if (InputField)
        if (auto* field = InputField->getComponent<eng::InputField>()) field->setText(name);

    // A flag index the arrays do not have shows no flag rather than faulting.
    const int f = Keys::Flag.get(p);
    MenuUtil::showAll(FlagsInnerBar, false);
    MenuUtil::showAll(FlagsTopBar, false);
    MenuUtil::showAt(FlagsInnerBar, f, true);
    MenuUtil::showAt(FlagsTopBar, f, true);

    MenuUtil::showAll(RankTop, false);
    // A mission counts here when its saved level index is 4, the last one. RankBa shows a badge
    // for each such mission, while RankTop is cleared every time, so only the highest mission's
    // badge remains: with missions 1 and 3, RankTop shows just the third.
    for (int m = 1; m <= 4; ++m) {
        if (Keys::MissionCurrentLevel(m).get(p) != 4) continue;
        MenuUtil::showAt(RankBa, m - 1, true);
        MenuUtil::showAll(RankTop, false);
        MenuUtil::showAt(RankTop, m - 1, true);
    }
}

std::string LoginPageControllerScript::ToMinuteSeconds(float time)
{
    // Despite the name, the text holds hours and minutes, and leftover seconds are dropped: 7530 s
    // gives 2 hours, a remainder of 330 s, and so 5 min.
    const int hours = int(time) / 3600;
    const float r = std::fmod(time, 3600.0f);
    const int minutes = int(r) / 60;
    return std::to_string(hours) + "  hour  " + std::to_string(minutes) + " min";
}

void LoginPageControllerScript::SendMailClick()
{
    // The ID is assigned in Initialization, which therefore has to run before a mail is sent.
    const int id = Keys::ID.get(MenuUtil::prefs(*this));
    SendEmail(StoreLinks::kSupportEmail, "[Tessmoor][Player ID:" + std::to_string(id), "Give Feedback");
}

void LoginPageControllerScript::SendEmail(const std::string& email, const std::string& subject, const std::string& body)
{
    // Without a Platform system the click does nothing.
    if (auto* platform = engine().system<eng::Platform>())
        platform->openUrl(StoreLinks::mailLink(email, subject, body));
}

std::string LoginPageControllerScript::MyEscapeURL(const std::string& url)
{
    // Query-string encoding with a space as %20 (not "+"), which mail programs
    // read the same in a subject and a body.
    return StoreLinks::percentEncode(url);
}

void LoginPageControllerScript::EnterName()
{
    // Without the object or its component the saved name stays as it is.
    if (!InputField) return;
    auto* field = InputField->getComponent<eng::InputField>();
    if (!field) return;
    Keys::Name.set(MenuUtil::prefs(*this), field->text());
    // The start card shows the new name at once, not after the next refresh.
    MenuUtil::setText(NamePlayerTop, field->text());
}

void LoginPageControllerScript::EnterNamesFlags(int no)
{
    clickSound();
    // Both bars are cleared before one flag is shown, so the previous choice does not stay
    // visible. no is the same zero-based index that Initialization reads back.
    MenuUtil::showAll(FlagsInnerBar, false);
    MenuUtil::showAt(FlagsInnerBar, no, true);
    MenuUtil::showAll(FlagsTopBar, false);
    MenuUtil::showAt(FlagsTopBar, no, true);
    Keys::Flag.set(MenuUtil::prefs(*this), no);
}

void LoginPageControllerScript::clickSound()
{
    MenuUtil::playClick(*this, click);
}

void LoginPageControllerScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("RankBa", RankBa);
    r.field("RankTop", RankTop);
    r.field("FlagsInnerBar", FlagsInnerBar);
    r.field("FlagsTopBar", FlagsTopBar);
    r.field("InputField", InputField);
    r.field("levelUp", levelUp);
    r.field("levelUpText", levelUpText);
    r.field("click", click);
    r.field("NamePlayerTop", NamePlayerTop);
    r.field("levelBar", levelBar);
    r.field("levelInner", levelInner);
    r.field("levelTop", levelTop);
    r.field("Id", Id);
    r.field("Headshot", Headshot);
    r.field("kill", kill);
    r.field("totalCash", totalCash);
    r.field("TotalGold", TotalGold);
    r.field("trophies", trophies);
    r.field("Innertrophies", Innertrophies);
    r.field("totalPlayedTime", totalPlayedTime);
}

void LoginPageControllerScript::registerMethods(eng::MethodTable<LoginPageControllerScript>& m)
{
    m.add("Initialization", &LoginPageControllerScript::Initialization)
        .add("SendMailClick", &LoginPageControllerScript::SendMailClick)
        .add("EnterName", &LoginPageControllerScript::EnterName)
        .add("EnterNamesFlags", &LoginPageControllerScript::EnterNamesFlags)
        .add("clickSound", &LoginPageControllerScript::clickSound);
}
