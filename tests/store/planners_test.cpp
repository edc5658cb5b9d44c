// Planners on one server see each other: a committed save is announced to
// whoever listens (and a refused one is not), an act in progress shows who
// edits which ward, and the server's address comes from the user's own
// settings, its password never from a command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "cli/cli_runner.h"
#include "core/text.h"
#include "store/folder_transfer.h"
#include "store/month_rows.h"
#include "store/month_save.h"
#include "store/pg_connection.h"
#include "store/planners.h"
#include "store/schema.h"
#include "support/pg_cluster.h"

namespace planek {
namespace {

namespace fs = std::filesystem;
using namespace planek::store;
using clock_type = std::chrono::steady_clock;

const Translator kPolish;

// Polls `ready` every few milliseconds for at most five seconds.
template <class F>
bool soon(F ready) {
    for (const auto end = clock_type::now() + std::chrono::seconds(5); clock_type::now() < end;) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class StorePlanners : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string url;
    std::optional<pg_connection> db;

    void SetUp() override {
        const fs::path ward = dir / "ward";
        const test::result made = test::run_cli(
            dir, {"generate", ward.string(), "--workers", "6", "--groups", "1", "--months", "1", "--from", "2027-03", "--seed", "5"});
        ASSERT_EQ(made.code, 0) << made.err;
        url = test::pg_cluster::running().fresh_database();
        db.emplace(connect(url));
        ASSERT_TRUE(migrate(*db).ok());
        ASSERT_TRUE(import_folder(*db, ward / "dane").ok());
    }

    static pg_connection connect(const std::string& u) {
        result<pg_connection> c = pg_connection::open(u, kPolish);
        EXPECT_TRUE(c.ok()) << c.error().text;
        return std::move(*c);
    }

    int first_group() { return int(db->exec("SELECT min(id) FROM groups")->number(0, 0)); }
    std::string ward_name() { return db->exec("SELECT name FROM groups ORDER BY id LIMIT 1")->text(0, 0); }

    // The planek-cli of a user whose settings live in `home`.
    test::result cli_at(const test::TempDir& d, const fs::path& home, const std::vector<std::string>& args,
                        const std::string& more_env = "") {
        return test::run_program(d, PLANEK_CLI, args,
                                 "XDG_CONFIG_HOME=" + test::quote(home.string()) + " " + more_env +
                                     "LC_ALL=C.UTF-8 LC_MESSAGES=C.UTF-8 LANG=C.UTF-8 ");
    }
};

TEST(StoreChange, APayloadNamesMonthWardAndWho) {
    const std::optional<month_change> m = parse_change("2027-03 4 anna@kowalska@ward-pc");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->month, "2027-03");
    EXPECT_EQ(m->group, 4);
    EXPECT_EQ(m->user, "anna@kowalska");  // a user's name may hold '@', a computer's not
    EXPECT_EQ(m->computer, "ward-pc");
    for (const char* bad : {"", "2027-03", "2027-03 4", "2027-03 4 nobody", "2027-03@x 4 y"})
        EXPECT_FALSE(parse_change(bad)) << bad;
}

TEST_F(StorePlanners, OnlyACommittedSaveIsAnnounced) {
    pg_connection listener = connect(url);
    ASSERT_TRUE(listen_for_changes(listener).ok());
    const month_rows a = *find_month_rows(*db, 2027, 3), b = a;
    month_rows mine = a;
    ASSERT_FALSE(mine.duties.empty());
    const int group = std::atoi(split_fields(mine.duties.front().record).at(0).c_str());
    mine.duties.erase(mine.duties.begin());
    month_save s;
    s.act = "test";
    s.lines = month_lines(mine);
    ASSERT_TRUE(save_month(*db, a, s).ok());
    // The same removal from the stale read is refused: its notice goes with its rollback.
    const result<save_outcome> late = save_month(*db, b, s);
    ASSERT_FALSE(late.ok());

    std::vector<pg_connection::notification> got;
    ASSERT_TRUE(soon([&] {
        const auto n = listener.notifications(50);
        if (n) got.insert(got.end(), n->begin(), n->end());
        return !got.empty();
    }));
    const auto more = listener.notifications(200);  // anything the refused save might have sent
    ASSERT_TRUE(more.ok());
    got.insert(got.end(), more->begin(), more->end());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].channel, kMonthsChannel);
    const std::optional<month_change> m = parse_change(got[0].payload);
    ASSERT_TRUE(m) << got[0].payload;
    EXPECT_EQ(m->month, "2027-03");
    EXPECT_EQ(m->group, group);
    EXPECT_EQ(m->user, "planek");
}

// The watcher in one process, the act in another: the line comes within a second.
TEST_F(StorePlanners, AWatcherSeesAnotherPlannersActWithinASecond) {
    test::TempDir dw, da;
    test::result watched;
    std::atomic<bool> done{false};
    clock_type::time_point ended;
    std::thread watcher([&] {
        watched = test::run_cli(dw, {"db", "watch", url, "--month", "2027-03", "--count", "1"});
        ended = clock_type::now();
        done = true;
    });
    // Acting before the watcher listens would make the test wait for nothing.
    const bool listening = soon([&] {
        return db->exec("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'LISTEN %'")->number(0, 0) > 0;
    });
    EXPECT_TRUE(listening);
    const test::result other = test::run_cli(da, {"--yes", "db", "act", url, "2027-04", "add-dayoff", "2", "20", "u"});
    EXPECT_NE(other.code, 0);  // no such month: nothing saved, nothing announced
    const test::result act = test::run_cli(da, {"--yes", "db", "act", url, "2027-03", "add-dayoff", "2", "20", "u"});
    const auto acted = clock_type::now();
    EXPECT_EQ(act.code, 0) << act.out << act.err;
    if (!soon([&] { return done.load(); }))  // never leave the watcher hanging
        (void)db->exec("SELECT pg_notify($1, '2027-03 0 nobody@nowhere')", {kMonthsChannel});
    watcher.join();
    EXPECT_LT(std::chrono::duration<double>(ended - acted).count(), 1.0);
    ASSERT_EQ(watched.code, 0) << watched.err;
    const std::vector<std::string> lines = test::lines(watched.out);
    ASSERT_EQ(lines.size(), 1u) << watched.out;
    EXPECT_NE(lines[0].find("planek@"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("2027-03"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(ward_name() + " (" + std::to_string(first_group()) + ")"), std::string::npos) << lines[0];
}

TEST_F(StorePlanners, WhoListsAnActInProgressAndForgetsItsEnd) {
    test::TempDir da, dq;
    // The month's row held by another save makes the act wait there, mark set.
    pg_connection holder = connect(url);
    ASSERT_TRUE(holder.exec("BEGIN").ok());
    ASSERT_TRUE(holder.exec("SELECT id FROM months WHERE year = 2027 AND month = 3 FOR UPDATE").ok());
    test::result act;
    std::thread actor([&] { act = test::run_cli(da, {"--yes", "db", "act", url, "2027-03", "add-dayoff", "2", "20", "u"}); });
    const bool marked = soon([&] {
        const auto who = who_edits(*db, "2027-03");
        return who && !who->empty();
    });
    EXPECT_TRUE(marked);
    const test::result listed = test::run_cli(dq, {"db", "who", url, "--month", "2027-03"});
    ASSERT_TRUE(holder.exec("ROLLBACK").ok());
    actor.join();
    EXPECT_EQ(act.code, 0) << act.out << act.err;
    EXPECT_EQ(listed.code, 0) << listed.err;
    const std::vector<std::string> lines = test::lines(listed.out);
    ASSERT_EQ(lines.size(), 1u) << listed.out << listed.err;
    EXPECT_EQ(lines[0].rfind(ward_name() + " (" + std::to_string(first_group()) + "): planek@", 0), 0u) << lines[0];

    const test::result after = test::run_cli(dq, {"db", "who", url, "--month", "2027-03"});
    EXPECT_EQ(after.code, 0);
    EXPECT_TRUE(after.out.empty()) << after.out;
    EXPECT_NE(after.err.find("2027-03"), std::string::npos);
    EXPECT_TRUE(test::run_cli(dq, {"db", "who", url, "--month", "2027-04"}).out.empty());

    // A program that dies mid-act leaves its row; the server's end of its connection tells.
    {
        pg_connection dying = connect(url);
        ASSERT_TRUE(mark_editing(dying, "2027-03", 1).ok());
        EXPECT_EQ(who_edits(*db, "2027-03")->size(), 1u);
    }
    EXPECT_TRUE(soon([&] { return who_edits(*db, "2027-03")->empty(); }));
    // ...and the next act takes the dead one's row away with its own.
    EXPECT_EQ(test::run_cli(da, {"--yes", "db", "act", url, "2027-03", "add-dayoff", "3", "21", "u"}).code, 0);
    EXPECT_EQ(db->exec("SELECT count(*) FROM editing")->number(0, 0), 0);
    EXPECT_EQ(test::run_cli(dq, {"db", "who", url}).code, 2);  // no month
}

TEST_F(StorePlanners, TheUsersSettingsNameTheStoreAndDbOverridesThem) {
    test::TempDir d;
    const fs::path home = dir / "home";
    // Nothing set and no URL: the refusal says how to give one.
    const test::result none = cli_at(d, home, {"db", "who", "--month", "2027-03"});
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("--db"), std::string::npos) << none.err;

    ASSERT_EQ(cli_at(d, home, {"config", "--set", "user", "db_url", url}).code, 0);
    const test::result got = cli_at(d, home, {"config", "--get", "user", "db_url"});
    EXPECT_EQ(got.out, url + "\n");
    EXPECT_TRUE(fs::exists(home / "planek" / "user.ini"));
    const test::result fromSettings = cli_at(d, home, {"db", "history", "--month", "2027-03"});
    EXPECT_EQ(fromSettings.code, 0) << fromSettings.err;
    const test::result act = cli_at(d, home, {"--yes", "db", "act", "2027-03", "add-dayoff", "2", "20", "u"});
    EXPECT_EQ(act.code, 0) << act.err;
    EXPECT_EQ(db->exec("SELECT count(*) FROM history WHERE act = 'add-dayoff 2 20 u'")->number(0, 0), 1);

    // A store that is not there in the settings; --db wins over it.
    const std::string elsewhere = url.substr(0, url.rfind("dbname=")) + "dbname=no_such_store";
    ASSERT_EQ(cli_at(d, home, {"config", "--set", "user", "db_url", elsewhere}).code, 0);
    EXPECT_EQ(cli_at(d, home, {"db", "history", "--month", "2027-03"}).code, 1);
    EXPECT_EQ(cli_at(d, home, {"db", "history", "--db", url, "--month", "2027-03"}).code, 0);
    EXPECT_EQ(cli_at(d, home, {"db", "export", fs::path(dir / "out").string()}).code, 1);  // the folder is no URL
    EXPECT_EQ(cli_at(d, home, {"db", "export", url, fs::path(dir / "out").string()}).code, 0);

    // A password is neither kept nor taken from a command line.
    for (const std::string& with : {std::string("postgresql://planek:secret@localhost/x"), url + " password=secret"}) {
        EXPECT_EQ(cli_at(d, home, {"config", "--set", "user", "db_url", with}).code, 2) << with;
        EXPECT_EQ(cli_at(d, home, {"db", "history", with, "--month", "2027-03"}).code, 2) << with;
    }
    EXPECT_EQ(cli_at(d, home, {"config", "--get", "user", "db_url"}).out, elsewhere + "\n");
    EXPECT_EQ(cli_at(d, home, {"config", "--set", "user", "nothing", "x"}).code, 1);
}

TEST_F(StorePlanners, APasswordComesFromThePasswordFileNeverAPromptWithoutTerminal) {
    // One role of the cluster must give a password; the others stay trusted.
    ASSERT_TRUE(db->exec("CREATE ROLE planek_pw LOGIN PASSWORD 'sekret-1'").ok());
    ASSERT_TRUE(db->exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO planek_pw").ok());
    const std::string hba = db->exec("SHOW hba_file")->text(0, 0);
    std::string rules;
    {
        std::ifstream in(hba);
        rules.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (rules.find("planek_pw") == std::string::npos) {
        std::ofstream out(hba, std::ios::trunc);
        out << "local all planek_pw scram-sha-256\n" << rules;
    }
    ASSERT_TRUE(db->exec("SELECT pg_reload_conf()").ok());
    const std::string asPw = url + " user=planek_pw";
    test::TempDir d;
    const fs::path home = dir / "home";
    // The reload takes a moment to reach new connections.
    test::result refused;
    EXPECT_TRUE(soon([&] {
        refused = cli_at(d, home, {"db", "who", asPw, "--month", "2027-03"});
        return refused.code == 1;
    }));
    EXPECT_EQ(test::lines(refused.err).size(), 1u) << refused.err;
    EXPECT_NE(refused.err.find(".pgpass"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("PGPASSFILE"), std::string::npos) << refused.err;

    const fs::path pgpass = dir / "pgpass";
    std::ofstream(pgpass) << "*:*:*:planek_pw:sekret-1\n";
    ::chmod(pgpass.c_str(), 0600);  // libpq ignores a password file others can read
    const test::result fromFile =
        cli_at(d, home, {"db", "who", asPw, "--month", "2027-03"}, "PGPASSFILE=" + test::quote(pgpass.string()) + " ");
    EXPECT_EQ(fromFile.code, 0) << fromFile.err;
}

}  // namespace
}  // namespace planek
