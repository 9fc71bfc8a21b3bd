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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "SelectionReader.h"

namespace {

using test::SelectionReader;

[[noreturn]] void NoAnswer(const SelectionReader::Answer& answer) {
    if (answer.outcome == SelectionReader::Outcome::Broken) {
        std::puts("the display connection broke");
        std::exit(1);
    }
    std::puts("no answer within a minute");
    std::exit(2);
}

void Write(SelectionReader& reader, const std::string& path, const std::string& target,
           const SelectionReader::Answer& a) {
    if (a.outcome != SelectionReader::Outcome::Answered) NoAnswer(a);
    std::ofstream out(path, std::ios::binary);
    if (target == "TARGETS" && a.format == 32) {
        for (size_t i = 0; i + 4 <= a.bytes.size(); i += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, a.bytes.data() + i, 4);
            out << reader.Name(atom) << '\n';
        }
    } else {
        out << a.bytes;
    }
    const std::string type = a.refused ? "refused" : a.type.empty() ? "empty" : a.type;
    std::printf("%s %s %d %zu %d %zu\n", target.c_str(), type.c_str(), a.format, a.bytes.size(), a.parts, a.largest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: selection_probe SELECTION TARGET OUT [TARGET...]\n", stderr);
        return 1;
    }
    SelectionReader reader(std::chrono::seconds(60));
    if (reader.Broken()) return 1;
    const std::string selection = argv[1], target = argv[2], out = argv[3];
    if (target != "MULTIPLE") {
        Write(reader, out, target, reader.Ask(selection, target));
        return 0;
    }
    const std::vector<std::string> targets(argv + 4, argv + argc);
    SelectionReader::Answer whole;
    const std::vector<SelectionReader::Answer> answers = reader.AskMultiple(selection, targets, whole);
    if (whole.outcome != SelectionReader::Outcome::Answered) NoAnswer(whole);
    if (whole.refused) {
        std::printf("MULTIPLE refused\n");
        return 0;
    }
    for (size_t i = 0; i < targets.size(); ++i) Write(reader, out + "." + std::to_string(i), targets[i], answers[i]);
    return 0;
}
