/*
 * Maps each named text and picture accessor to a fixed slot in one of two static tables, and loads
 * that slot's file from the resources folder on first demand. Texts are read whole and cached
 * behind a loaded flag that is set before any attempt, so a failed read is never retried. Pictures
 * cache only a non-null result, so a missing one is looked for again at every call.
 * ReleaseResourceTexts and ResetResourceCachesForTesting act on the same tables, and ResourceNames
 * lists the same files again as plain data.
 */
#include "Resources.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "Application.h"
#include "Services.h"

namespace {

// One text slot: file is relative to the resources folder, loaded marks that a read was attempted,
// and permaText holds what was read, empty after any failure.
struct TextConstant {
    TextConstant(const char* f) : file(f) {}
    const char* file;
    bool loaded = false;
    std::string permaText;
};

// One picture slot: pic stays null until an open gives a picture, which is what makes ReadPicture
// try again at the next call.
struct PictureConstant {
    PictureConstant(const char* f) : file(f) {}
    const char* file;
    fw::PicturePtr pic;
};

// Each text accessor below reaches its entry by index, so inserting or removing an entry here
// shifts every accessor after it; ResourceNames repeats the same order.
TextConstant g_texts[] = {
    {"RC2HelpText.txt"},
    {"RCprogramComments.txt"},
    {"TFgeneralINFO.txt"},
    {"TF1,0.txt"},
    {"TF1,1.txt"},
    {"TF1,2.txt"},
    {"TF1,3.txt"},
    {"TF2,0.txt"},
    {"TF2,1.txt"},
    {"TF2,2.txt"},
    {"TF2,3.txt"},
    {"TF3,0.txt"},
    {"TF3,1.txt"},
    {"TF3,2.txt"},
    {"TF3,3.txt"},
    {"TF4,0.txt"},
    {"TF4,1.txt"},
    {"TF4,2.txt"},
    {"TF4,3.txt"},
    {"TF5,0.txt"},
    {"TF5,1.txt"},
    {"TF5,2.txt"},
    {"TF5,3.txt"},
    {"TF6,0.txt"},
    {"TF6,1.txt"},
    {"TF6,2.txt"},
    {"TF6,3.txt"},
    {"TF7,0.txt"},
    {"TF7,1.txt"},
    {"TF7,2.txt"},
    {"TF7,3.txt"},
    {"TFCol1.txt"},
    {"TFCol2.txt"},
    {"TFCol3.txt"},
    {"TFCol4.txt"},
    {"TFCol5.txt"},
    {"TFCol6.txt"},
    {"TFCol7.txt"},
    {"TFRow1.txt"},
    {"TFRow2.txt"},
    {"TFRow3.txt"},
    {"TFRow4.txt"},
    {"TFinfinitePropertiesHeader.txt"},
    {"TFnumbersetsheader.txt"},
    {"LongDivisionTextUse.txt"},
    {"rationalnumbersdoc.txt"},
    {"ReadMe 12-2011 version info.txt"},
};

// Indexed by the picture accessors in the same way as g_texts, so the order must match them.
PictureConstant g_pictures[] = {
    {"NumberProperties.png"},
    {"Division symbol.jpg"},
    {"CFexpandpic1.jpg"},
    {"CFexpandpic2.jpg"},
    {"CFexpandpic3.jpg"},
    {"CFcollapse1.jpg"},
    {"CFcollapse2.jpg"},
    {"CFcollapse3.jpg"},
};

// Returns a copy of the cached string. Example: a first call made before any Application instance
// exists sets loaded and returns empty, and every later call for that slot returns empty too, even
// once the application exists.
std::string ReadText(TextConstant& t) {
    if (t.loaded) return t.permaText;
    t.loaded = true;  // from here on the file is never looked for again
    // Each early return below leaves permaText empty, and with loaded already set the slot stays
    // empty for the rest of the run.
    if (!fw::Application::Instance()) return t.permaText;
    const auto folder = fw::ResourcesFolder();
    if (!folder) return t.permaText;
    // Binary mode keeps the file's bytes as they are, with no newline translation.
    std::ifstream in(*folder / t.file, std::ios::binary);
    if (!in) return t.permaText;
    std::ostringstream all;
    // The whole file is copied through its stream buffer in one statement; when the stream then
    // reports bad, the collected text is not kept.
    all << in.rdbuf();
    if (in.bad()) return t.permaText;
    t.permaText = all.str();
    return t.permaText;
}

// Needs no application object, unlike ReadText. When the folder is missing or Picture::Open gives
// a null pointer, nothing is cached and the next call looks again.
fw::PicturePtr ReadPicture(PictureConstant& p) {
    if (p.pic) return p.pic;
    const auto folder = fw::ResourcesFolder();
    if (!folder) return nullptr;
    p.pic = fw::Picture::Open(*folder / p.file);
    return p.pic;
}

}  // namespace

// Each accessor is tied to its slot only by this index, which must match the position of its file
// in g_texts.
std::string RC2HelpText() { return ReadText(g_texts[0]); }
std::string RCprogramComments() { return ReadText(g_texts[1]); }
std::string TFgeneralINFO() { return ReadText(g_texts[2]); }
std::string TF10() { return ReadText(g_texts[3]); }
std::string TF11() { return ReadText(g_texts[4]); }
std::string TF12() { return ReadText(g_texts[5]); }
std::string TF13() { return ReadText(g_texts[6]); }
std::string TF20() { return ReadText(g_texts[7]); }
std::string TF21() { return ReadText(g_texts[8]); }
std::string TF22() { return ReadText(g_texts[9]); }
std::string TF23() { return ReadText(g_texts[10]); }
std::string TF30() { return ReadText(g_texts[11]); }
std::string TF31() { return ReadText(g_texts[12]); }
std::string TF32() { return ReadText(g_texts[13]); }
std::string TF33() { return ReadText(g_texts[14]); }
std::string TF40() { return ReadText(g_texts[15]); }
std::string TF41() { return ReadText(g_texts[16]); }
std::string TF42() { return ReadText(g_texts[17]); }
std::string TF43() { return ReadText(g_texts[18]); }
std::string TF50() { return ReadText(g_texts[19]); }
std::string TF51() { return ReadText(g_texts[20]); }
std::string TF52() { return ReadText(g_texts[21]); }
std::string TF53() { return ReadText(g_texts[22]); }
std::string TF60() { return ReadText(g_texts[23]); }
std::string TF61() { return ReadText(g_texts[24]); }
std::string TF62() { return ReadText(g_texts[25]); }
std::string TF63() { return ReadText(g_texts[26]); }
std::string TF70() { return ReadText(g_texts[27]); }
std::string TF71() { return ReadText(g_texts[28]); }
std::string TF72() { return ReadText(g_texts[29]); }
std::string TF73() { return ReadText(g_texts[30]); }
std::string TFCol1() { return ReadText(g_texts[31]); }
std::string TFCol2() { return ReadText(g_texts[32]); }
std::string TFCol3() { return ReadText(g_texts[33]); }
std::string TFCol4() { return ReadText(g_texts[34]); }
std::string TFCol5() { return ReadText(g_texts[35]); }
std::string TFCol6() { return ReadText(g_texts[36]); }
std::string TFCol7() { return ReadText(g_texts[37]); }
std::string TFRow1() { return ReadText(g_texts[38]); }
std::string TFRow2() { return ReadText(g_texts[39]); }
std::string TFRow3() { return ReadText(g_texts[40]); }
std::string TFRow4() { return ReadText(g_texts[41]); }
std::string TFinfinitePropertiesHeader() { return ReadText(g_texts[42]); }
std::string TFnumbersetsheader() { return ReadText(g_texts[43]); }
std::string LongDivisionTextUse() { return ReadText(g_texts[44]); }
std::string rationalnumbersdoc() { return ReadText(g_texts[45]); }
std::string ReadMe122011versioninfo() { return ReadText(g_texts[46]); }

// Indices into g_pictures, in the order of that table.
fw::PicturePtr NumberProperties() { return ReadPicture(g_pictures[0]); }
fw::PicturePtr Divisionsymbol() { return ReadPicture(g_pictures[1]); }
fw::PicturePtr CFexpandpic1() { return ReadPicture(g_pictures[2]); }
fw::PicturePtr CFexpandpic2() { return ReadPicture(g_pictures[3]); }
fw::PicturePtr CFexpandpic3() { return ReadPicture(g_pictures[4]); }
fw::PicturePtr CFcollapse1() { return ReadPicture(g_pictures[5]); }
fw::PicturePtr CFcollapse2() { return ReadPicture(g_pictures[6]); }
fw::PicturePtr CFcollapse3() { return ReadPicture(g_pictures[7]); }

// Frees the texts' memory but leaves loaded set, so a text asked for after this returns empty and
// its file is not read again; StopProgram calls this after destroying the windows.
void ReleaseResourceTexts() {
    for (auto& t : g_texts) t.permaText.clear();  // loaded stays true
}

// Built once at the first call and returned by reference for the rest of the run; the picture flag
// is false for the 47 text entries and true for the 8 picture entries.
const std::vector<ResourceName>& ResourceNames() {
    static const std::vector<ResourceName> names = {
        {"RC2HelpText", "RC2HelpText.txt", false},
        {"RCprogramComments", "RCprogramComments.txt", false},
        {"TFgeneralINFO", "TFgeneralINFO.txt", false},
        {"TF10", "TF1,0.txt", false},
        {"TF11", "TF1,1.txt", false},
        {"TF12", "TF1,2.txt", false},
        {"TF13", "TF1,3.txt", false},
        {"TF20", "TF2,0.txt", false},
        {"TF21", "TF2,1.txt", false},
        {"TF22", "TF2,2.txt", false},
        {"TF23", "TF2,3.txt", false},
        {"TF30", "TF3,0.txt", false},
        {"TF31", "TF3,1.txt", false},
        {"TF32", "TF3,2.txt", false},
        {"TF33", "TF3,3.txt", false},
        {"TF40", "TF4,0.txt", false},
        {"TF41", "TF4,1.txt", false},
        {"TF42", "TF4,2.txt", false},
        {"TF43", "TF4,3.txt", false},
        {"TF50", "TF5,0.txt", false},
        {"TF51", "TF5,1.txt", false},
        {"TF52", "TF5,2.txt", false},
        {"TF53", "TF5,3.txt", false},
        {"TF60", "TF6,0.txt", false},
        {"TF61", "TF6,1.txt", false},
        {"TF62", "TF6,2.txt", false},
        {"TF63", "TF6,3.txt", false},
        {"TF70", "TF7,0.txt", false},
        {"TF71", "TF7,1.txt", false},
        {"TF72", "TF7,2.txt", false},
        {"TF73", "TF7,3.txt", false},
        {"TFCol1", "TFCol1.txt", false},
        {"TFCol2", "TFCol2.txt", false},
        {"TFCol3", "TFCol3.txt", false},
        {"TFCol4", "TFCol4.txt", false},
        {"TFCol5", "TFCol5.txt", false},
        {"TFCol6", "TFCol6.txt", false},
        {"TFCol7", "TFCol7.txt", false},
        {"TFRow1", "TFRow1.txt", false},
        {"TFRow2", "TFRow2.txt", false},
        {"TFRow3", "TFRow3.txt", false},
        {"TFRow4", "TFRow4.txt", false},
        {"TFinfinitePropertiesHeader", "TFinfinitePropertiesHeader.txt", false},
        {"TFnumbersetsheader", "TFnumbersetsheader.txt", false},
        {"LongDivisionTextUse", "LongDivisionTextUse.txt", false},
        {"rationalnumbersdoc", "rationalnumbersdoc.txt", false},
        {"ReadMe122011versioninfo", "ReadMe 12-2011 version info.txt", false},
        {"NumberProperties", "NumberProperties.png", true},
        {"Divisionsymbol", "Division symbol.jpg", true},
        {"CFexpandpic1", "CFexpandpic1.jpg", true},
        {"CFexpandpic2", "CFexpandpic2.jpg", true},
        {"CFexpandpic3", "CFexpandpic3.jpg", true},
        {"CFcollapse1", "CFcollapse1.jpg", true},
        {"CFcollapse2", "CFcollapse2.jpg", true},
        {"CFcollapse3", "CFcollapse3.jpg", true},
    };
    return names;
}

// Clearing loaded makes the next accessor call read its file again, and resetting each picture
// makes the next call reopen it.
void ResetResourceCachesForTesting() {
    for (auto& t : g_texts) {
        t.loaded = false;
        t.permaText.clear();
    }
    for (auto& p : g_pictures) p.pic.reset();
}
