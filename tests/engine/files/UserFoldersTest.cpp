/*
 * Sets HOME and the XDG variables for each case and checks which folder UserFolders::game answers.
 * The tests walk down the fallbacks: an absolute variable, then HOME, then the password database,
 * and for pictures the variable, then user-dirs.dirs, then the game's data folder. The environment
 * belongs to the whole process, so each ScopedEnv must stay alive across the call it is meant for.
 */
#include "engine/files/UserFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/ScopedEnv.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

// Gives an empty string when the user has no entry or the entry has no home.
std::string passwordHome() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

TEST(UserFolders, OnlyAbsoluteXdgValuesCountThenHomeThenThePasswordDatabase) {
    struct Case {
        // nullopt leaves the variable unset, while "" sets it to nothing. Both count as no value,
        // and the table has a row for each.
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;  // of the config folder; "PW" stands for the password database's home
    };
    const Case cases[] = {
        {"/x/config", "/home/p", "/x/config/revline"},
        {std::nullopt, "/home/p", "/home/p/.config/revline"},
        {"", "/home/p", "/home/p/.config/revline"},
        {"relative/config", "/home/p", "/home/p/.config/revline"},
        {"./config", "/home/p", "/home/p/.config/revline"},
        {std::nullopt, std::nullopt, "PW/.config/revline"},
        {std::nullopt, "", "PW/.config/revline"},
        {std::nullopt, "relative/home", "PW/.config/revline"},
        {"/x/config", "relative/home", "/x/config/revline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_CONFIG_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        std::string expected = c.expected;
        // rfind with position 0 matches only at the start. "PW/.config/revline" loses its
        // two-letter mark and gets the real home put in front.
        if (expected.rfind("PW", 0) == 0) expected = passwordHome() + expected.substr(2);
        EXPECT_EQ(UserFolders::game(UserFolder::Config), fs::path(expected));
    }
}

TEST(UserFolders, EachKindHasItsVariableAndItsPlaceUnderHome) {
    // Fixed for every kind, so a result under /home/p means the variable was passed over.
    ScopedEnv home("HOME", "/home/p");
    struct Case {
        UserFolder kind;
        const char* variable;
        const char* underHome;
    };
    const Case cases[] = {{UserFolder::Config, "XDG_CONFIG_HOME", "/home/p/.config/revline"},
                          {UserFolder::Data, "XDG_DATA_HOME", "/home/p/.local/share/revline"},
                          {UserFolder::State, "XDG_STATE_HOME", "/home/p/.local/state/revline"},
                          {UserFolder::Cache, "XDG_CACHE_HOME", "/home/p/.cache/revline"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        {
            // An absolute value is taken as it is, with only "revline" added: /set/here gives
            // /set/here/revline.
            ScopedEnv set(c.variable, "/set/here");
            EXPECT_EQ(UserFolders::game(c.kind), fs::path("/set/here/revline"));
        }
        // The same path without its leading slash is ignored, and the kind's own place under HOME
        // is used.
        ScopedEnv relative(c.variable, "set/here");
        EXPECT_EQ(UserFolders::game(c.kind), fs::path(c.underHome));
    }
}

TEST(UserFolders, ScreenshotsGoToThePicturesFolderElseTheGamesData) {
    test::TempDir dir;
    const std::string home = dir.path().string();
    fs::create_directories(dir.path() / "Pictures");
    fs::create_directories(dir.path() / ".config");
    ScopedEnv homeVar("HOME", home);
    // Unset, so that values from the environment the tests run in cannot move the lookup of
    // user-dirs.dirs or the fallback out of the temporary home.
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    const std::string dirs = home + "/.config/user-dirs.dirs";
    const fs::path fallback = dir.path() / ".local/share/revline/screenshots";
    struct Case {
        const char* what;
        std::optional<std::string> variable;
        std::optional<std::string> userDirs;  // nullopt: no file
        fs::path expected;
    };
    // A folder named in user-dirs.dirs has to exist: Pictures was made above, Gone was not. The
    // variable is not held to that, as the test never makes /shots. Under a pictures folder the
    // game's own is "Revline", with a capital, unlike the lowercase one elsewhere.
    const Case cases[] = {
        {"the variable", "/shots", std::nullopt, "/shots/Revline"},
        {"a relative variable is ignored", "shots", std::nullopt, fallback},
        {"user-dirs under home", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         dir.path() / "Pictures/Revline"},
        {"user-dirs absolute", std::nullopt, "XDG_PICTURES_DIR=\"" + home + "/Pictures\"\n",
         dir.path() / "Pictures/Revline"},
        {"user-dirs relative", std::nullopt, "XDG_PICTURES_DIR=\"Pictures\"\n", fallback},
        {"user-dirs naming home itself", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"\n", fallback},
        {"user-dirs naming a missing folder", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", fallback},
        {"no user-dirs", std::nullopt, std::nullopt, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv variable("XDG_PICTURES_DIR", c.variable);
        // Clears the file of the case before. Removing one that is not there is no error, so the
        // first case passes here too.
        fs::remove(dirs);
        if (c.userDirs) test::writeBytes(dirs, *c.userDirs);
        std::string warning;
        EXPECT_EQ(UserFolders::game(UserFolder::Pictures, &warning), c.expected);
        // Falling back is silent in all of these cases, even for a relative or missing folder.
        EXPECT_EQ(warning, "");
    }
    // A user-dirs.dirs that is no file is passed over, with a word why.
    ScopedEnv variable("XDG_PICTURES_DIR", std::nullopt);
    // mkfifo fails if the name is taken, so the path is cleared first.
    fs::remove(dirs);
    // Nobody writes to this FIFO, so a lookup that opened it and waited would hang the test.
    ASSERT_EQ(::mkfifo(dirs.c_str(), 0600), 0);
    std::string warning;
    EXPECT_EQ(UserFolders::game(UserFolder::Pictures, &warning), fallback);
    // The warning joins the path, the same wording readFile uses for a FIFO, and where the
    // screenshots go instead.
    EXPECT_EQ(warning, dirs + " is a FIFO, not a file; screenshots go to the game's own folder");
}

}  // namespace
}  // namespace revline
