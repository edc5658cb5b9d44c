// Every command of planek-cli speaks the run's language in every line it
// prints: its help, its refusal of wrong arguments and its answer. The ward
// has English names only, so any Polish in an English run is the program's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/ward_people.h"
#include "cli_runner.h"
#include "core/cp1250.h"
#include "core/text.h"
#include "files/staff_group_files.h"
#include "settings/language.h"

namespace planek {
namespace {

namespace fs = std::filesystem;
using test::result;
using test::TempDir;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// What gives a line away as Polish: a letter only Polish has, or a word of
// the program's Polish texts.
std::string polish_in(const std::string& line) {
    for (const char* letter :
         {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"})
        if (has(line, letter)) return letter;
    for (const char* word :
         {" nie ",       "Nie ",      "Zapisano",   "pracownik", "Pracownik", "brak",    "Plik ", "plik ",
          "Grupa",       "grupy ",    "Zmiana",     "norma ",    "normatyw",  "urlop",   "wolne", "wiersz",
          "Propozycje",  "Algorytm",  "Skopiowano", "szablon",   "oddzia",    "etat ",   "Rok:",  "Reszta",
          "zatwierdzon", "planowany", "niedziela",  "sobota",    "wtorek",    "czwartek"})
        if (has(line, word)) return word;
    return "";
}

// An English word standing as a word (an option such as "--worker" is no
// word of the text).
std::string english_in(const std::string& line) {
    for (const char* word :
         {"Saved", "worker", "Worker", "not found", "There is no", "Group ", "Shift ", "norm ",
          "usage:", "Proposals", "Cannot", "Nothing", "day off", "too many", "unknown", "No such",
          "directory", "Permission denied"}) {
        for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
            // The worker command's own name, in a usage line, is no English of the text.
            const size_t first = line.find_first_not_of(' ');
            const bool command = line.find("planek-cli worker") != std::string::npos ||
                                 (first != std::string::npos && line.compare(first, 7, "worker ") == 0);
            if (std::string_view(word) == "worker" && command) continue;
            if (at == 0 || line[at - 1] != '-') return word;
        }
    }
    return "";
}

// A key of the language files shown for want of its text.
bool shows_a_key(const std::string& line) {
    return std::regex_search(line, std::regex(R"(\b(st|cli|msg|help)_[A-Za-z])"));
}

// One call and the exit code it ends with. The lines of `options` and
// `config` are the configuration's own keys and values, not texts.
struct sweep_case {
    std::vector<std::string> args;
    int code;
    bool outputIsData = false;
};

class LanguageSweep : public ::testing::Test {
protected:
    TempDir dir;
    std::string root, march, april;

    void SetUp() override {
        root = (dir / "ward").string();
        ASSERT_EQ(test::run_cli(dir, {"init", root}).code, 0);
        write_staff();
        march = (fs::path(root) / "dane" / "2030_03.pnk").string();
        april = (fs::path(root) / "dane" / "2030_04.pnk").string();
        ASSERT_EQ(cli({"new", march, "2030-03"}, "polski").code, 0);
        ASSERT_EQ(cli({"new", april, "2030-04"}, "polski").code, 0);
        ASSERT_EQ(cli({"add-duty", april, "1", "2", "1"}, "polski").code, 0);
        ASSERT_EQ(cli({"add-dayoff", april, "2", "3", "u"}, "polski").code, 0);
        test::write_file(
            dir / "words.wzr",
            "<HEADER>\r\n<TITLE>Words</TITLE>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>words-@_year</FILE_NAME>\r\n"
            "</HEADER>\r\n@_clear_auto_eols\r\n@_status / @_schedule_type |eol|"
            "<_day>@_day_name @_day_name_short |eol|</day>\r\n");
    }

    // Two groups of English names, one of them and one worker archived.
    void write_staff() {
        Plan plan;
        plan.paths = Paths::local(root);
        plan.ui = std::make_shared<SilentInteraction>(Answer::Yes);
        grupa ward = cli::make_group(1, "Surgery", "SU", rgb(255, 255, 255));
        ward.shifts = {cli::make_shift("D", "Day", 7 * 60, 720, 2, 1, rgb(255, 255, 255)),
                       cli::make_shift("N", "Night", 19 * 60, 720, 1, 1, rgb(221, 221, 221))};
        grupa old = cli::make_group(2, "Former", "FO", rgb(255, 255, 255));
        old.shifts = {cli::make_shift("R", "Morning", 6 * 60, 480, 1, 1, rgb(255, 255, 255))};
        old.old = true;
        plan.groups = {ward, old};
        const std::vector<cli::person> people = {
            {"Anna", "Smith", "1|", "head nurse", 100, cli::work_mode::None, "", 26, 2},
            {"Betty", "Jones", "1|", "nurse", 100, cli::work_mode::Pattern, "1200", 26, 0},
            {"Carol", "Brown", "1|", "nurse", 75, cli::work_mode::Eight, "1", 26, 0},
            {"David", "Green", "1|", "nurse", 100, cli::work_mode::Pattern, "1200", 20, 0},
            {"Emma", "White", "1|", "nurse", 100, cli::work_mode::Pattern, "1200", 26, 0},
        };
        word id = 1;
        for (const cli::person& p : people) plan.workers.push_back(cli::make_worker(p, id++, plan.workers));
        for (prac& w : plan.workers) w.postOffice = "York";
        plan.workers.back().old = true;
        plan.rebuildWorkerIds();
        ASSERT_TRUE(zapisz(plan).ok());
    }

    result cli(const std::vector<std::string>& args, const std::string& lang) {
        return test::run_cli_on(dir, root, args, lang);
    }

    // Every command: its help, a refusal of its arguments and calls that
    // answer, succeeding or refusing what the ward does not hold.
    std::vector<sweep_case> cases() const {
        const std::string out = (dir / "out").string();
        std::vector<sweep_case> c = {
            {{"help"}, 0},
            {{"nosuch"}, 2},
            {{"init", "a", "b"}, 2},
            {{"init"}, 0},
            {{"init", (dir / "plain").string()}, 1},
            {{"staff", "extra"}, 2},
            {{"staff"}, 0},
            {{"demo", "a", "b"}, 2},
            {{"demo", (dir / "demo").string()}, 0},
            {{"demo", (dir / "demo").string()}, 1},
            {{"generate", (dir / "gen").string()}, 2},
            {{"generate", (dir / "gen").string(), "--workers", "0"}, 2},
            {{"generate", (dir / "gen").string(), "--workers", "4", "--months", "1", "--seed", "3"}, 0},
            {{"info"}, 2},
            {{"info", april}, 0},
            {{"info", april, "--json"}, 0, true},
            {{"info", (dir / "nosuch.pnk").string()}, 1},
            {{"show", april, "--bogus"}, 2},
            {{"show", april}, 0},
            {{"show", (dir / "2030_05.pnk").string()}, 1},
            {{"summary", april, "--json=yes"}, 2},
            {{"summary", april}, 0},
            {{"summary", april, "--json"}, 0, true},
            {{"summary", april, "--worker", "99"}, 1},
            {{"day", april}, 2},
            {{"day", april, "2"}, 0},
            {{"day", april, "40"}, 1},
            {{"check"}, 2},
            {{"check", april}, 0},
            {{"check", (dir / "broken.pnk").string()}, 1},
            {{"new", april, "2030-13"}, 2},
            {{"new", april, "2030-04"}, 1},
            {{"new", (dir / "2030_06.pnk").string(), "2030-06"}, 0},
            {{"save-as", april}, 2},
            {{"save-as", april, (dir / "copy.pnk").string()}, 0},
            {{"save-as", april, (dir / "copy.pnk").string()}, 1},
            {{"add-duty", april, "1", "4"}, 2},
            {{"add-duty", april, "1", "4", "1", "--start", "25:00"}, 2},
            {{"add-duty", april, "1", "4", "1"}, 0},
            {{"add-duty", april, "99", "4", "1"}, 1},
            {{"add-duty", april, "1", "5", "X"}, 1},
            {{"add-dayoff", april, "2", "10", "nosuch"}, 2},
            {{"add-dayoff", april, "2", "10", "u"}, 0},
            {{"remove", april, "1"}, 2},
            {{"remove", april, "1", "4"}, 0},
            {{"remove", april, "1", "4"}, 1},
            {{"load-overtime", april}, 2},
            {{"load-overtime", april, "--from", march}, 0},
            {{"wish", april, "2", "12", "maybe"}, 2},
            {{"wish", april, "2", "12", "shift", "1", "--weight", "2"}, 0},
            {{"wish", april, "2", "12", "none"}, 0},
            {{"schedule", april}, 2},
            {{"schedule", april, "--seconds", "0", "--accept"}, 2},
            {{"schedule", april, "--algorithm", "1", "--discard"}, 0},
            {{"schedule", april, "--algorithm", "2", "--seconds", "1", "--seed", "1", "--accept", "-o",
              (dir / "planned.pnk").string()},
             0},
            {{"warnings"}, 2},
            {{"warnings", april}, 0},
            {{"print", "monthly_roster"}, 2},
            {{"print", "nosuch", april}, 1},
            {{"print", (dir / "words.wzr").string(), april, "-o", out}, 0},
            {{"templates", "--bogus"}, 2},
            {{"templates", "--install"}, 0},
            {{"export", "pdf", april}, 2},
            {{"export", "csv", april, "-o", (dir / "a.csv").string()}, 0},
            {{"export", "xlsx", april, "-o", (dir / "no" / "a.xlsx").string()}, 1},
            {{"export", "csv", (dir / "nosuch.pnk").string(), "-o", (dir / "b.csv").string()}, 1},
            {{"export", "ics", april, "--worker", "2", "-o", (dir / "a.ics").string()}, 0},
            {{"options", "x"}, 2},
            {{"options"}, 0, true},
            {{"config", "--get", "glowne"}, 2},
            {{"config", "--get", "glowne", "dyz8"}, 0, true},
            {{"config", "--get", "glowne", "nosuch"}, 1},
            {{"config", "--set", "glowne", "dyz8", "abc"}, 1},
            {{"worker"}, 2},
            {{"worker", "add", "--surname", "Smith", "--first-name", "Ann", "--group", "1"}, 0},
            {{"worker", "archive", "999"}, 1},
            {{"group"}, 2},
            {{"group", "add", "--name", "Ward C"}, 0},
            {{"group", "edit", "99", "--name", "X"}, 1},
            {{"backup", "nosuch"}, 2},
            {{"backup", "create"}, 0},
            {{"backup", "list"}, 0},
            {{"recover"}, 2},
            {{"recover", "-o", (dir / "recovered.pnk").string()}, 1},
            {{"set-day", april}, 2},
            {{"set-day", april, "10", "--note", "Audit"}, 0},
            {{"set-day", april, "40", "--note", "x"}, 1},
            {{"parameters", april, "--status", "bogus"}, 2},
            {{"parameters", april, "--status", "approved"}, 0},
            {{"import"}, 2},
            {{"import", (dir / "nosuch").string()}, 1},
            // The store's commands without a server: their usage and an unreachable one.
            {{"db"}, 2},
            {{"db", "init"}, 2},
            {{"db", "init", "host=/nonexistent port=1 dbname=x"}, 1},
            {{"db", "history", "host=/nonexistent port=1 dbname=x"}, 2},
            {{"db", "act", "host=/nonexistent port=1 dbname=x", "2027-03"}, 2},
            {{"db", "act", "host=/nonexistent port=1 dbname=x", "2027-03", "add-duty", "1", "2", "1"}, 1},
            {{"db", "export", "host=/nonexistent port=1 dbname=x", (dir / "out-ward").string()}, 1},
            // What the libraries say: a file over its bound, a write onto a
            // folder, a name the files cannot hold, a number with a fraction,
            // a month file on standard output.
            {{"check", (dir / "huge.pnk").string()}, 1},
            {{"--yes", "save-as", april, (dir / "a folder").string()}, 1},
            {{"worker", "add", "--surname", "Sm\xE2\x98\x83th", "--first-name", "Ann", "--group", "1"}, 1},
            {{"worker", "edit", "3", "--part-time", "87.5"}, 0},
            {{"new", "-o", "-", "2030-07"}, 0, true},
            {{"save-as", april, "-o", "-"}, 0, true},
            {{"db", "watch", "host=/nonexistent port=1 dbname=x", "--count", "0"}, 2},
            {{"db", "watch", "host=/nonexistent port=1 dbname=x", "--month", "2027-03", "--count", "1"}, 1},
            {{"db", "who", "host=/nonexistent port=1 dbname=x"}, 2},
            {{"db", "who", "host=/nonexistent port=1 dbname=x", "--month", "2027-03"}, 1},
            {{"db", "history", "postgresql://planek:secret@localhost/x", "--month", "2027-03"}, 2},
            {{"config", "--set", "user", "db_url", "host=/nonexistent password=secret"}, 2},
            {{"config", "--get", "user", "nosuch"}, 1},
        };
        // Every command's own help too.
        for (const cli::command& command : cli::all_commands()) c.push_back({{"help", command.name}, 0});
        c.push_back({{"help", "nosuch"}, 2});
        return c;
    }

    // Runs the sweep in `lang`; `foreign` names what may not be in a line.
    void sweep(const std::string& lang, std::string (*foreign)(const std::string&)) {
        test::write_file(dir / "plain", "not a folder");
        test::write_file(dir / "broken.pnk", "[okres]\r\nFromYear=2030\r\nFromMonth=4\r\nno pair here\r\n");
        test::write_file(dir / "huge.pnk", "");
        fs::resize_file(dir / "huge.pnk", 32 * (1u << 20) + (1u << 19));  // sparse: costs no disk
        fs::create_directories(dir / "a folder");
        std::set<std::string> commands;
        for (const sweep_case& c : cases()) {
            const result r = cli(c.args, lang);
            std::string call;
            for (const std::string& a : c.args) call += " " + a;
            EXPECT_EQ(r.code, c.code) << call << "\n" << r.out << r.err;
            for (const std::string& line : lines_of((c.outputIsData ? "" : r.out) + r.err)) {
                // The database client's own diagnostic is quoted as it words it, for whoever runs the server.
                const size_t client = line.find("connection to server");
                const std::string found = foreign(line.substr(0, client));
                EXPECT_EQ(found, "") << lang << ":" << call << "\n  " << line;
                EXPECT_FALSE(shows_a_key(line)) << lang << ":" << call << "\n  " << line;
            }
            commands.insert(c.args[0]);
        }
        // A command added later joins the sweep with calls of its own.
        for (const cli::command& command : cli::all_commands())
            EXPECT_TRUE(commands.count(command.name)) << command.name << " is not swept";
    }
};

TEST_F(LanguageSweep, AnEnglishRunPrintsNoPolish) { sweep("english", polish_in); }

TEST_F(LanguageSweep, APolishRunPrintsNoEnglish) { sweep("polski", english_in); }

// The JSON keys stay the same in every language and a value is one line of
// printable text: the captions' line breaks and the notes' CR LF are "\n".
TEST_F(LanguageSweep, JsonKeysAreEnglishAndValuesHoldNoCarriageReturn) {
    for (const std::string lang : {"english", "polski"}) {
        const result info = cli({"info", april, "--json"}, lang);
        ASSERT_EQ(info.code, 0) << info.err;
        for (const char* key :
             {"\"calendarCaption\": ", "\"normCaption\": ", "\"normValue\": ", "\"days\": ["})
            EXPECT_TRUE(has(info.out, key)) << key << "\n" << info.out;
        EXPECT_FALSE(has(info.out, "st_")) << info.out;
        EXPECT_FALSE(has(info.out, "\\r")) << info.out;
        for (char ch : info.out) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << int(ch);
    }
    const result english = cli({"info", april, "--json"}, "english");
    EXPECT_TRUE(has(english.out, "\"calendarCaption\": \":: Calendar: April 2030\"")) << english.out;
}

// A printout's status, kind of plan and day names follow the language the
// run speaks, as the lists of the language file give them.
TEST_F(LanguageSweep, PrintoutWordsFollowTheLanguage) {
    const auto printed = [&](const std::string& lang) {
        const fs::path out = dir / ("out-" + lang);
        const result r = cli({"print", (dir / "words.wzr").string(), april, "-o", out.string()}, lang);
        EXPECT_EQ(r.code, 0) << r.err;
        return cp1250_to_utf8(test::read_file(out / "words-2030.txt"));
    };
    const std::string english = printed("english");
    EXPECT_TRUE(has(english, "approved / planned")) << english;
    EXPECT_TRUE(has(english, "Monday Mon")) << english;  // 1 April 2030
    EXPECT_TRUE(has(english, "Sunday Sun")) << english;
    EXPECT_EQ(polish_in(english), "") << english;
    const std::string polish = printed("polski");
    EXPECT_TRUE(has(polish, "zatwierdzony / planowany")) << polish;
    EXPECT_TRUE(has(polish, "poniedziałek pn")) << polish;
    EXPECT_TRUE(has(polish, "środa śr")) << polish;
}

// A number with a fraction is written as the language writes it, in the
// command line's own lines and in what the libraries say; JSON keeps its
// point in every language.
TEST_F(LanguageSweep, FractionsFollowTheLanguageAndJsonKeepsAPoint) {
    ASSERT_EQ(cli({"worker", "edit", "3", "--part-time", "87.5"}, "english").code, 0);
    test::write_file(dir / "huge.pnk", "");
    fs::resize_file(dir / "huge.pnk", 32 * (1u << 20) + (1u << 19));
    const std::map<std::string, std::vector<std::string>> expected = {
        {"english", {"87.5%", "32.5 MB", "32.0 MB"}},
        {"polski", {"87,5%", "32,5 MB", "32,0 MB"}},
    };
    for (const auto& [lang, numbers] : expected) {
        const result staff = cli({"staff"}, lang);
        ASSERT_EQ(staff.code, 0) << staff.err;
        EXPECT_TRUE(has(staff.out, numbers[0])) << lang << "\n" << staff.out;
        const result huge = cli({"check", (dir / "huge.pnk").string()}, lang);
        EXPECT_EQ(huge.code, 1);
        EXPECT_TRUE(has(huge.out + huge.err, numbers[1])) << lang << "\n" << huge.out << huge.err;
        EXPECT_TRUE(has(huge.out + huge.err, numbers[2])) << lang << "\n" << huge.out << huge.err;
        EXPECT_FALSE(has(huge.out, " 0: ")) << "a whole file's refusal names no line\n" << huge.out;
        const result json = cli({"summary", april, "--json"}, lang);
        ASSERT_EQ(json.code, 0) << json.err;
        EXPECT_TRUE(has(json.out, "\"partTime\":87.5,")) << lang << "\n" << json.out;
        EXPECT_TRUE(has(json.out, "\"partTime\":100,")) << lang;
    }
}

// Both language files hold every text the command line asks for, and the
// Polish file repeats the built-in text word for word: a change to one
// without the other would show the old text to whoever has the file.
TEST(LanguageFiles, EveryCommandLineTextIsInBothFilesAndPolishIsTheBuiltIn) {
    const fs::path source = PLANEK_SOURCE_DIR;
    const std::string str = R"x("((?:[^"\\]|\\.)*)")x";
    const std::regex pair(R"x("((?:cli|help)_[A-Za-z0-9_]+)"\s*,\s*()x" + str + R"x((?:\s*)x" + str +
                          R"x()*))x");
    const std::regex literal(str);
    std::map<std::string, std::set<std::string>> code;
    for (const auto& entry : fs::directory_iterator(source / "src" / "cli")) {
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
            std::string value;
            const std::string literals = (*it)[2].str();
            for (std::sregex_iterator l(literals.begin(), literals.end(), literal); l != end; ++l) {
                const std::string body = (*l)[1].str();
                for (size_t i = 0; i < body.size(); ++i) {
                    if (body[i] == '\\' && i + 1 < body.size()) {
                        const char e = body[++i];
                        value += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                    } else {
                        value += body[i];
                    }
                }
            }
            code[(*it)[1].str()].insert(value);
        }
    }
    ASSERT_GT(code.size(), 100u);
    Translator polish, english;
    ASSERT_TRUE(load_language_file(polish, source / "lang" / "polski.lng"));
    ASSERT_TRUE(load_language_file(english, source / "lang" / "english.lng"));
    for (const auto& [key, texts] : code) {
        EXPECT_EQ(texts.size(), 1u) << key << " has differing built-in texts";
        EXPECT_EQ(polish.tr("cli", key, "\x01"), *texts.begin()) << key;
        const std::string said = english.tr("cli", key, "\x01");
        EXPECT_NE(said, "\x01") << "english.lng lacks [cli] " << key;
        EXPECT_EQ(polish_in(said), "") << key << ": " << said;
    }
}

}  // namespace
}  // namespace planek
