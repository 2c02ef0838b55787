/*
 * Answers a script's conditions about the running game by turning what is looked at into text and
 * then judging it. observe picks the reader for the condition's kind, and holds calls observe
 * first and then applies the test that fits the kind: a fixed word, a distance or angle, or an
 * operator with a value. A false from observe means the value could not be read, with the reason
 * in error, while a false from holds with an empty error means the condition was read and is not
 * met. Objects are looked up anew at each call, so no pointer is kept between frames.
 */
#include "app/ScenarioObserver.h"

#include "app/GameSetup.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioPath.h"
#include "engine/core/FieldProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <cmath>

namespace {

std::string vectorText(const eng::Vec3& v)
{
    return "(" + eng::FormatFloat(v.x) + ", " + eng::FormatFloat(v.y) + ", " + eng::FormatFloat(v.z) + ")";
}


// "Type.member" split at its first dot.
void splitMember(const std::string& word, std::string& type, std::string& member)
{
    // "Car.wheel.size" gives "Car" and "wheel.size". A word without a dot ends up whole in both
    // parts, since npos + 1 wraps to 0.
    const size_t dot = word.find('.');
    type = word.substr(0, dot);
    member = word.substr(dot + 1);
}

} // namespace

// The stored type comes first, and the registered one is used only for a key that has never been
// stored. A key that is neither stored nor registered reads as empty text, not as an error.
std::optional<std::string> ScenarioObserver::prefText(const std::string& key)
{
    eng::PrefStore& p = game_.prefs();
    std::optional<eng::PrefType> type = p.TypeOf(key);
    std::string def;
    if (auto info = Keys::find(key)) {
        if (!type) type = info->type;
        def = info->defaultText;
    }
    if (!type) return std::string();
    switch (*type) {
    case eng::PrefType::Int: {
        double d = 0;
        // The registered default is text, so it is turned into a number before it can stand in for
        // a missing value: "100" becomes 100, and text that is no number becomes 0.
        return std::to_string(p.GetInt(key, readsAsNumber(def, d) ? int(d) : 0));
    }
    case eng::PrefType::Float: {
        double d = 0;
        return eng::FormatFloat(p.GetFloat(key, readsAsNumber(def, d) ? float(d) : 0.0f));
    }
    case eng::PrefType::String: return p.GetString(key, def);
    }
    return std::nullopt;
}

bool ScenarioObserver::observeField(const ScenarioCondition& c, std::string& actual, std::string& error)
{
    eng::Engine& engine = game_.engine();
    std::string type, field;
    // The member is the last word in both forms, "PATH Type.field" and "Type.field".
    splitMember(c.subject.back(), type, field);
    int nth = 1;
    const eng::ComponentType* t = engine.types().find(ScenarioPath::split(type, nth));
    if (!t) { error = "unknown type '" + type + "'"; return false; }
    eng::Component* component = nullptr;
    if (c.subject.size() == 2) {
        eng::GameObject* o = ScenarioPath::find(engine, c.subject[0]);
        if (!o) { error = "no object at '" + c.subject[0] + "'"; return false; }
        component = ScenarioPath::component(*o, type);
        if (!component) { error = "'" + c.subject[0] + "' has no " + type; return false; }
    } else {
        // Without a path a static field is tried first, as it needs no instance and can be read
        // even when the scene holds no such component. Only then is the first component of the
        // type looked for.
        if (const eng::StaticField* st = t->findStatic(field)) {
            actual = st->read();
            return true;
        }
        component = ScenarioPath::firstOfType(engine, type);
        if (!component) { error = "no " + type + " in the scene"; return false; }
    }
    auto v = eng::readField(*component, field);
    if (!v) { error = type + " has no field '" + field + "'"; return false; }
    actual = *v;
    return true;
}

// Reading this kind runs the method, so whatever the method changes in the game is changed again
// each time the condition is looked at.
bool ScenarioObserver::observeCall(const ScenarioCondition& c, std::string& actual, std::string& error)
{
    const auto& s = c.subject;
    // Two words can mean a path and a member or a member and its argument; the first word decides.
    // "Car.speedAt 3" has a member first, so 3 is the argument, while "Road/Car Car.speed" starts
    // with a path and has none. checkCall in the parser splits the words by the same rule, and the
    // two must stay alike.
    const bool withPath = s.size() == 3 || (s.size() == 2 && !ScenarioParser::isTypeMember(s[0]));
    const std::string& member = s[withPath ? 1 : 0];
    std::string type, method;
    splitMember(member, type, method);
    eng::Component* target = withPath ? ScenarioPath::component(game_.engine(), s[0], type)
                                      : ScenarioPath::firstOfType(game_.engine(), type);
    if (!target) {
        error = withPath ? "no " + type + " at '" + s[0] + "'" : "no " + type + " in the scene";
        return false;
    }
    eng::MethodArg arg;
    const size_t argAt = withPath ? 2 : 1;
    if (argAt < s.size()) {
        error = ScenarioParser::callArgument(s[argAt], arg);
        if (!error.empty()) return false;
    }
    eng::MethodArg result;
    if (!target->callMethod(method, arg, &result)) { error = type + " has no method '" + method + "'"; return false; }
    // A method without a result has still run by this point; there is just no value to compare.
    if (result.empty()) { error = member + " returns nothing to compare"; return false; }
    actual = result.asString();
    return true;
}

bool ScenarioObserver::observeEvents(const ScenarioCondition& c, std::string& actual)
{
    const auto& events = game_.analytics().events();
    if (c.kind == "events-in-order") {
        // The texts as a subsequence of the log: each found after the one before.
        size_t matched = 0;
        // Other events may lie between. For the texts A, C the log A, B, A, C matches A, passes
        // over B and the second A, then matches C. A text named twice needs two events. The size
        // test comes first, so the index stays in range once everything has matched.
        for (const AnalyticsEvent& e : events)
            if (matched < c.subject.size() && e.text == c.subject[matched]) ++matched;
        // On a failure matched is the index of the first text not found, which is the one worth
        // naming.
        actual = matched == c.subject.size() ? "in order"
                                             : "\"" + c.subject[matched] + "\" not sent after the ones before it";
        return true;
    }
    int count = 0;
    for (const AnalyticsEvent& e : events) count += e.text == c.subject[0];
    if (c.counted) actual = std::to_string(count);
    else actual = count > 0 ? "sent" : "not sent";
    return true;
}

bool ScenarioObserver::observeAd(const std::string& property, std::string& actual, std::string& error)
{
    const AdService& ads = game_.ads();
    if (property == "showing") actual = ads.adShowing() ? "true" : "false";
    else if (property == "kind")
        actual = !ads.adShowing() ? "none" : ads.showingKind() == AdKind::RewardedVideo ? "rewarded" : "interstitial";
    else if (property == "shown") actual = std::to_string(ads.shownCount());
    else if (property == "banner") actual = ads.bannerShown() ? "true" : "false";
    else {
        error = "unknown ad property '" + property + "'";
        return false;
    }
    return true;
}

bool ScenarioObserver::observe(const ScenarioCondition& c, std::string& actual, std::string& error)
{
    eng::Engine& engine = game_.engine();
    const std::string& k = c.kind;
    if (k == "pref") {
        actual = prefText(c.subject[0]).value_or("");
        return true;
    }
    if (k == "text") {
        eng::GameObject* o = ScenarioPath::find(engine, c.subject[0]);
        eng::Text* t = o ? eng::UISystem::labelOf(*o) : nullptr;
        if (!t) { error = "no text label at '" + c.subject[0] + "'"; return false; }
        actual = t->text;
        return true;
    }
    if (k == "active" || k == "exists") {
        // A missing object is not shown: a body removed, a dialog never built.
        eng::GameObject* o = ScenarioPath::find(engine, c.subject[0]);
        // For "active" the object must exist and be shown along with its parents; the null test
        // has to come before the call.
        actual = (k == "active" ? o && o->activeInHierarchy() : o != nullptr) ? "true" : "false";
        return true;
    }
    if (k == "position" || k == "rotation") {
        eng::GameObject* o = ScenarioPath::find(engine, c.subject[0]);
        if (!o) { error = "no object at '" + c.subject[0] + "'"; return false; }
        // This text is for the report. holds measures from the object itself, because Euler angles
        // that differ as text can describe the same rotation.
        actual = vectorText(k == "position" ? o->transform().position() : eng::ToEuler(o->transform().rotation()));
        return true;
    }
    if (k == "field") return observeField(c, actual, error);
    if (k == "call") return observeCall(c, actual, error);
    if (k == "count") {
        actual = std::to_string(ScenarioPath::count(engine, c.subject[0]));
        return true;
    }
    if (k == "event" || k == "no-event" || k == "events-in-order") return observeEvents(c, actual);
    if (k == "url") {
        const eng::RecordingUrlOpener* urls = engine.system<eng::Platform>()->recordedUrls();
        // Only the last opened link counts. Without a recording opener, or before a link is
        // opened, the text is empty.
        actual = urls && !urls->opened().empty() ? urls->opened().back() : "";
        return true;
    }
    if (k == "ad") return observeAd(c.subject[0], actual, error);
    if (k == "scene") {
        actual = engine.activeScene().name();
        return true;
    }
    error = "unknown condition '" + k + "'";
    return false;
}

bool ScenarioObserver::holds(const ScenarioCondition& c, std::string& actual, std::string& expected, std::string& error)
{
    if (!observe(c, actual, error)) return false;
    const std::string& k = c.kind;
    if (k == "active" || k == "exists") {
        expected = c.value;
        return actual == expected;
    }
    if (k == "position" || k == "rotation") {
        // observe has already failed for a missing object, so the result is used here without
        // another null test.
        eng::GameObject* o = ScenarioPath::find(game_.engine(), c.subject[0]);
        const float off = k == "position" ? eng::Distance(o->transform().position(), c.near)
                                          : eng::Angle(o->transform().rotation(), eng::Euler(c.near));
        expected = "within " + eng::FormatFloat(c.within) + (k == "position" ? " m" : " degrees") + " of " +
                   vectorText(c.near) + " (off by " + eng::FormatFloat(off) + ")";
        // The limit itself still passes: 0.5 off holds for "within 0.5".
        return off <= c.within;
    }
    // A counted event skips this branch and goes on to the operator below, with the count as its
    // actual value.
    if (k == "event" && !c.counted) {
        expected = "sent";
        return actual == expected;
    }
    if (k == "no-event") {
        expected = "not sent";
        return actual == expected;
    }
    if (k == "events-in-order") {
        expected = "in order";
        return actual == expected;
    }
    std::string value = c.value;
    if (c.adjustSign) {
        double base = 0;
        if (!readsAsNumber(value, base)) {
            error = "'" + value + "' is not a number to add to";
            return false;
        }
        // The sum is made when the condition is judged: the value 250 with "+ 1000" becomes
        // "1250", so the report shows the number really compared.
        value = plainNumber(c.adjustSign == '+' ? base + c.adjust : base - c.adjust);
    }
    expected = c.op + " " + value;
    return compareValues(actual, c.op, value);
}
