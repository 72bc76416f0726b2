/*
 * Lets a script write to the progress store and check what it holds. Each command fetches the
 * store from the runner's current engine, so nothing here keeps a reference across a restart. The
 * typed expectations look at the stored type before the value: a missing key or another type is a
 * failed expectation, not an error, and no conversion is tried.
 */
#include "app/StoreCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {

void installStoreCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    runner.addCommand("prefs", 1, 3, [&runner](Args a) -> R {
        const std::string& sub = a[0];
        // The argument count is part of the match, so "prefs clear KEY" deletes nothing and ends
        // in the usage error below.
        if (sub == "clear" && a.size() == 1) {
            runner.engine().prefs().deleteAll();
            return R::ok();
        }
        if (sub == "delete" && a.size() == 2) {
            runner.engine().prefs().deleteKey(a[1]);
            return R::ok();
        }
        // With clear and delete handled, the remaining forms take exactly three arguments, which
        // makes a[1] and a[2] valid from here on.
        if (a.size() != 3)
            return R::error("usage: prefs set-int|set-float|set-string KEY VALUE, prefs delete KEY, prefs clear");
        if (sub == "set-int") {
            int v;
            if (!parseInt(a[2], v)) return R::error("not a 32-bit integer: " + a[2]);
            runner.engine().prefs().setInt(a[1], v);
        } else if (sub == "set-float") {
            double v;
            if (!parseNumber(a[2], v)) return R::error("not a number: " + a[2]);
            // The number is narrowed to float, so reading it back may differ slightly from the
            // text in the script.
            runner.engine().prefs().setFloat(a[1], static_cast<float>(v));
        } else if (sub == "set-string") {
            runner.engine().prefs().setString(a[1], a[2]);
        } else {
            return R::error("unknown prefs command \"" + sub + "\"");
        }
        return R::ok();
    });
    runner.addCommand("expect-int", 2, 2, [&runner](Args a) -> R {
        int v;
        if (!parseInt(a[1], v)) return R::error("not an integer: " + a[1]);
        auto t = runner.engine().prefs().typeOf(a[0]);
        // typeOf yields an empty optional for a key without a value, which never equals a type;
        // the message then uses it to tell the two cases apart.
        if (t != PrefsStore::Type::Int)
            return R::fail("expected int " + a[0] + " = " + a[1] + ", found " +
                           (t ? "a value of another type" : "no value"));
        const int got = runner.engine().prefs().getInt(a[0]);
        if (got != v) return R::fail("expected int " + a[0] + " = " + a[1] + ", found " + std::to_string(got));
        return R::passed();
    });
    runner.addCommand("expect-float", 2, 3, [&runner](Args a) -> R {
        double v, tol = 1e-4;
        // A third argument replaces the default tolerance of 1e-4.
        if (!parseNumber(a[1], v) || (a.size() == 3 && !parseNumber(a[2], tol)))
            return R::error("expect-float KEY V [TOL]");
        auto t = runner.engine().prefs().typeOf(a[0]);
        if (t != PrefsStore::Type::Float)
            return R::fail("expected float " + a[0] + " = " + a[1] + ", found " +
                           (t ? "a value of another type" : "no value"));
        const float got = runner.engine().prefs().getFloat(a[0]);
        // The difference is taken in double: 0.1 stored as a float is off by about 1.5e-9, which
        // the default tolerance absorbs but a tolerance of 0 would not.
        if (std::fabs(got - v) > tol)
            return R::fail("expected float " + a[0] + " = " + a[1] + ", found " + numberText(got));
        return R::passed();
    });
    runner.addCommand("expect-string", 2, 2, [&runner](Args a) -> R {
        auto t = runner.engine().prefs().typeOf(a[0]);
        if (t != PrefsStore::Type::String)
            return R::fail("expected string " + a[0] + " = \"" + a[1] + "\", found " +
                           (t ? "a value of another type" : "no value"));
        const std::string got = runner.engine().prefs().getString(a[0]);
        if (got != a[1]) return R::fail("expected string " + a[0] + " = \"" + a[1] + "\", found \"" + got + "\"");
        return R::passed();
    });
    runner.addCommand("expect-absent", 1, 1, [&runner](Args a) -> R {
        // A value of any type under the key fails this.
        if (runner.engine().prefs().hasKey(a[0])) return R::fail("expected no value under " + a[0] + ", found one");
        return R::passed();
    });
}

}  // namespace revline
