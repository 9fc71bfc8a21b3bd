// For tests that ask the running program for what it offers, as another
// program on the display would: one request for a selection in a form, or a
// MULTIPLE request for several forms at once, each answer written out with
// its type and bytes.
//
//   selection_probe SELECTION TARGET OUT
//       asks SELECTION (CLIPBOARD, PRIMARY, XdndSelection, ...) for TARGET;
//       prints one line "TARGET TYPE FORMAT BYTES PARTS LARGEST" (TYPE
//       "refused" with no property; PARTS the number of parts of an
//       incremental transfer, 0 when the answer came whole; LARGEST the
//       largest property written in one request) and writes the bytes to
//       OUT (TARGETS as the atoms' names, one a line).
//   selection_probe SELECTION MULTIPLE OUT TARGET...
//       asks for the TARGETs at once; prints a line as above for each, the
//       answer of TARGET i written to OUT.i.
// Exits 0 when an answer came (a refusal is an answer), 2 when none came
// within a minute, 1 on any other failure.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
xcb_connection_t* c = nullptr;
xcb_window_t window = 0;
const auto deadline = Clock::now() + std::chrono::seconds(60);

template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(const std::string& name) {
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string Name(xcb_atom_t atom) {
    if (atom == XCB_ATOM_NONE) return "None";
    Owned<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
    if (!reply) return "?";
    return std::string(xcb_get_atom_name_name(reply.get()), static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())));
}

[[noreturn]] void NoAnswer() {
    std::puts("no answer within a minute");
    std::exit(2);
}

// The next event for which wanted is true; others are dropped.
template <class F>
Owned<xcb_generic_event_t> Wait(F wanted) {
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            Owned<xcb_generic_event_t> event(e, &std::free);
            if (wanted(event.get())) return event;
        }
        if (xcb_connection_has_error(c)) {
            std::puts("the display connection broke");
            std::exit(1);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) NoAnswer();
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

struct Answer {
    std::string type = "refused";
    int format = 0;
    std::string bytes;
    int parts = 0;
    size_t largest = 0;
};

// Reads the property whole (deleting it), as much as it holds.
bool ReadProperty(xcb_atom_t property, xcb_atom_t& type, int& format, std::string& bytes) {
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                               nullptr),
        &std::free);
    if (!reply) return false;
    type = reply->type;
    format = reply->format;
    bytes.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                 static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    return true;
}

Answer Read(xcb_atom_t property) {
    static const xcb_atom_t incr = Atom("INCR");
    Answer answer;
    xcb_atom_t type = XCB_ATOM_NONE;
    int format = 0;
    std::string bytes;
    if (!ReadProperty(property, type, format, bytes) || type == XCB_ATOM_NONE) {
        answer.type = "empty";
        return answer;
    }
    answer.largest = bytes.size();
    if (type != incr) {
        answer.type = Name(type);
        answer.format = format;
        answer.bytes = std::move(bytes);
        return answer;
    }
    // Incremental: each part comes as a new value of the property, which
    // is deleted to ask for the next; an empty one ends it.
    for (;;) {
        Wait([&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
            auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return p->window == window && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
        });
        std::string part;
        if (!ReadProperty(property, type, format, part)) break;
        if (type == XCB_ATOM_NONE) continue;  // told of a value already taken
        if (part.empty()) break;
        ++answer.parts;
        answer.largest = std::max(answer.largest, part.size());
        answer.bytes += part;
    }
    answer.type = Name(type);
    answer.format = format;
    return answer;
}

void Write(const std::string& path, const std::string& target, const Answer& a, bool atoms) {
    std::ofstream out(path, std::ios::binary);
    if (atoms && a.format == 32) {
        for (size_t i = 0; i + 4 <= a.bytes.size(); i += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, a.bytes.data() + i, 4);
            out << Name(atom) << '\n';
        }
    } else {
        out << a.bytes;
    }
    std::printf("%s %s %d %zu %d %zu\n", target.c_str(), a.type.c_str(), a.format, a.bytes.size(), a.parts, a.largest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: selection_probe SELECTION TARGET OUT [TARGET...]\n", stderr);
        return 1;
    }
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const std::string selectionName = argv[1], targetName = argv[2], out = argv[3];
    const xcb_atom_t selection = Atom(selectionName);
    const xcb_atom_t target = Atom(targetName);
    const xcb_atom_t property = Atom("RC_PROBE");
    const bool multiple = targetName == "MULTIPLE";
    std::vector<std::string> names;
    std::vector<xcb_atom_t> pairs;
    if (multiple) {
        for (int i = 4; i < argc; ++i) {
            names.emplace_back(argv[i]);
            pairs.push_back(Atom(argv[i]));
            pairs.push_back(Atom("RC_PROBE_" + std::to_string(i - 4)));
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, Atom("ATOM_PAIR"), 32,
                            static_cast<uint32_t>(pairs.size()), pairs.data());
    }
    xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    Owned<xcb_generic_event_t> event = Wait([](xcb_generic_event_t* e) {
        return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
    });
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (!multiple) {
        Answer answer;
        if (notify->property != XCB_ATOM_NONE) answer = Read(notify->property);
        Write(out, targetName, answer, targetName == "TARGETS");
        return 0;
    }
    if (notify->property == XCB_ATOM_NONE) {
        std::printf("MULTIPLE refused\n");
        return 0;
    }
    // The pairs as the owner left them: a form not given has None for its name.
    xcb_atom_t type;
    int format;
    std::string back;
    ReadProperty(notify->property, type, format, back);
    for (size_t i = 0; i < names.size(); ++i) {
        xcb_atom_t given = XCB_ATOM_NONE;
        if (back.size() >= (2 * i + 1) * 4) std::memcpy(&given, back.data() + 2 * i * 4, 4);
        Answer answer;
        if (given != XCB_ATOM_NONE) answer = Read(pairs[2 * i + 1]);
        Write(out + "." + std::to_string(i), names[i], answer, names[i] == "TARGETS");
    }
    return 0;
}
