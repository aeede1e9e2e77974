/*
 * Plays a fixture's user against a window and turns what shows into an Observation. observe()
 * starts the driver, then alternates settle() with answerWait(), which uses up the fixture's
 * actions as far as one click, until the script stops waiting or the actions run out. Then it asks
 * for the exit status and reads the window, its controls and the files of the current folder.
 * RestWatch and settledAs() serve a driver's own settle(), while ClickWitness passes window events
 * on to the interpreter and keeps the names of the clicked controls.
 */
#include "WindowDriver.h"

#include "RunEnd.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace installer::test {

namespace fs = std::filesystem;

bool RestWatch::unchangedAfter(const std::string& state) {
    constexpr int kQuietLooks = 5;
    // The first look at a new summary counts 0, so the answer turns true on the sixth look in a
    // row at the same non-empty state. An empty or changed state starts the count again.
    quiet_ = (!state.empty() && state == last_) ? quiet_ + 1 : 0;
    last_ = state;
    return quiet_ >= kQuietLooks;
}

Settled settledAs(bool rested, bool closed, bool waiting) {
    // Closed comes first: a closed window counts as closed even if it never came to rest, and
    // `waiting` matters only once the script has rested.
    if (closed)
        return Settled::Closed;
    if (!rested)
        return Settled::Running;
    return waiting ? Settled::Waiting : Settled::Ended;
}

std::string windowLine(bool frameless, const std::string& state, int left, int top, int width,
                       int height) {
    std::string line =
        std::string("window border ") + (frameless ? "none" : "single") + " state " + state;
    if (state == "normal")
        line += " outer " + std::to_string(left) + " " + std::to_string(top) + " " +
                std::to_string(width) + " " + std::to_string(height);
    return line;
}

std::string controlLine(const std::string& name, bool editBox, bool visible, int left, int top,
                        int width, int height, const std::string& text, const std::string& said) {
    return "control " + quoted(name) + (editBox ? " edit " : " button ") +
           (visible ? "shown " : "hidden ") + std::to_string(left) + " " + std::to_string(top) +
           " " + std::to_string(width) + " " + std::to_string(height) + " " + quoted(text) +
           " said " + quoted(said);
}

ClickWitness::ClickWitness(Interpreter& interpreter) : interpreter_(interpreter) {
    // The interpreter holds a plain pointer to this object, so the destructor takes it back; the
    // interpreter must outlive the witness.
    interpreter_.setObserver(this);
}

ClickWitness::~ClickWitness() {
    interpreter_.setObserver(nullptr);
}

void ClickWitness::onClick(ControlId control) {
    const auto name = names_.find(control);
    // A control whose name was never learned is noted by its id, such as "#7". The note is made
    // before the interpreter reacts, so it stands even if onClick() throws.
    clicked_.push_back(name != names_.end() ? name->second : "#" + std::to_string(control));
    interpreter_.onClick(control);
}

std::vector<std::string> ClickWitness::takeClicked() {
    std::vector<std::string> clicked;
    // The swap leaves clicked_ empty, so each click is handed out once.
    clicked.swap(clicked_);
    return clicked;
}

std::vector<std::pair<ControlId, std::string>> ClickWitness::liveControls() const {
    std::vector<std::pair<ControlId, std::string>> live;
    // names_ keeps the entries of controls that are gone, so each name is looked up again. With 1
    // and 4 both named "ok" and the name now belonging to 4, only 4 is listed.
    for (const auto& [id, name] : names_) // ids grow in the order controls are made
        if (interpreter_.controls().controlNamed(name) == id)
            live.emplace_back(id, name);
    return live;
}

void ClickWitness::onCommand(int32_t, const Bytes& command, const std::vector<FieldRead>& fields) {
    if (command != "o 1" || fields.empty())
        return;
    const ControlId id = interpreter_.controls().controlNamed(fields.front().value);
    if (id != kNoControl)
        names_[id] = fields.front().value;
}

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
    // Binary mode, since text mode on Windows would write each "\n" as "\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// "WIDTH HEIGHT RRGGBB"
std::string bitmapOf(const std::string& description) {
    std::istringstream words(description);
    int width = 0, height = 0;
    std::string colour;
    if (!(words >> width >> height >> colour) || width <= 0 || height <= 0)
        throw std::runtime_error("bad bitmap: " + description);
    // The colour is read as hexadecimal: "0000FF" gives 255.
    return bitmapBytes(width, height, static_cast<uint32_t>(std::stoul(colour, nullptr, 16)));
}

// The user's part at one wait: the actions up to and including the next click.
void answerWait(WindowDriver& driver, const std::vector<UserAction>& actions, size_t& next,
                Observation& journal) {
    // `next` belongs to observe() and carries over between waits. For type, click, click the first
    // wait leaves it at 2 and the second at 3. If only typing remains, the loop ends without a
    // click.
    while (next < actions.size()) {
        const UserAction& action = actions[next++];
        if (action.kind == UserAction::Kind::Type) {
            driver.type(action.control, action.text);
            journal.addTyping(action.control, action.text);
            continue;
        }
        if (action.kind == UserAction::Kind::ClickAt) {
            journal.addClickCarriedOut("click-at " + std::to_string(action.x) + " " +
                                           std::to_string(action.y),
                                       [&] { return driver.clickAt(action.x, action.y); });
            return;
        }
        const auto [x, y] = driver.centreOf(action.control);
        // The click happens inside the function handed over, not before it. A missing or hidden
        // control gives x = -1: nothing is clicked and no names are returned, yet the action is
        // used up.
        journal.addClickCarriedOut("click " + quoted(action.control), [&, x = x, y = y] {
            return x < 0 ? std::vector<std::string>() : driver.clickAt(x, y);
        });
        return;
    }
}

} // namespace

Observation observe(WindowDriver& driver, const FixtureDirectives& fixture,
                    const std::string& expectedWindow) {
    Observation journal;
    if (fixture.allOrNothing)
        driver.interpreter().setAllOrNothing();
    driver.start(journal);
    Settled state = driver.settle();
    size_t next = 0;
    while (state == Settled::Waiting && next < fixture.actions.size()) {
        answerWait(driver, fixture.actions, next, journal);
        state = driver.settle();
    }
    journal.addStandardError(driver.standardError());
    journal.setState(state);
    // As the program ends now, or when the user closes its window.
    const int status = runStatus(driver.interpreter(), 0);
    // Needs the status, so runStatus() comes first; both precede addFilesOf(), which therefore
    // lists the files as they stand after this call.
    settleCopies(driver.interpreter(), status);
    journal.setExitStatus(status);
    // A closed window shows nothing.
    if (state != Settled::Closed) {
        // May wait for the expected bounds, so the controls are read after it.
        journal.setWindow(driver.windowLine(expectedWindow));
        for (const std::string& line : driver.controlLines())
            journal.addControl(line);
    }
    journal.addFilesOf(fs::current_path());
    return journal;
}

void makeGivens(const FixtureDirectives& fixture, const LocalName& localName) {
    // Givens are made in the order listed. Only "dir" creates missing parent folders, so a file's
    // folder must already exist or writeBytes() throws; other kinds are passed over.
    for (const Directive& d : fixture.givens) {
        const fs::path path = localName(unescape(d.name));
        if (d.kind == "dir")
            fs::create_directories(path);
        else if (d.kind == "file")
            writeBytes(path, contentOf(d.rest));
        else if (d.kind == "bitmap")
            writeBytes(path, bitmapOf(d.rest));
    }
}

} // namespace installer::test
