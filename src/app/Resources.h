// Texts and pictures read from the program's resources folder (the folder
// "Resources" beside the program's folder; see fw::ResourcesFolder).
//
// A text is read once, at its first use, and kept for the rest of the run;
// a text whose file cannot be read at that first use stays empty for the
// whole run. A picture is looked for at every use until it loads, then kept.
// Nothing here fails: a missing file gives the empty text or no picture.
#pragma once

#include <string>
#include <vector>

#include "Graphics.h"

// ---- texts ------------------------------------------------------------------
std::string RC2HelpText();  // "RC2HelpText.txt"
std::string RCprogramComments();  // "RCprogramComments.txt"
std::string TFgeneralINFO();  // "TFgeneralINFO.txt"
std::string TF10();  // "TF1,0.txt"
std::string TF11();  // "TF1,1.txt"
std::string TF12();  // "TF1,2.txt"
std::string TF13();  // "TF1,3.txt"
std::string TF20();  // "TF2,0.txt"
std::string TF21();  // "TF2,1.txt"
std::string TF22();  // "TF2,2.txt"
std::string TF23();  // "TF2,3.txt"
std::string TF30();  // "TF3,0.txt"
std::string TF31();  // "TF3,1.txt"
std::string TF32();  // "TF3,2.txt"
std::string TF33();  // "TF3,3.txt"
std::string TF40();  // "TF4,0.txt"
std::string TF41();  // "TF4,1.txt"
std::string TF42();  // "TF4,2.txt"
std::string TF43();  // "TF4,3.txt"
std::string TF50();  // "TF5,0.txt"
std::string TF51();  // "TF5,1.txt"
std::string TF52();  // "TF5,2.txt"
std::string TF53();  // "TF5,3.txt"
std::string TF60();  // "TF6,0.txt"
std::string TF61();  // "TF6,1.txt"
std::string TF62();  // "TF6,2.txt"
std::string TF63();  // "TF6,3.txt"
std::string TF70();  // "TF7,0.txt"
std::string TF71();  // "TF7,1.txt"
std::string TF72();  // "TF7,2.txt"
std::string TF73();  // "TF7,3.txt"
std::string TFCol1();  // "TFCol1.txt"
std::string TFCol2();  // "TFCol2.txt"
std::string TFCol3();  // "TFCol3.txt"
std::string TFCol4();  // "TFCol4.txt"
std::string TFCol5();  // "TFCol5.txt"
std::string TFCol6();  // "TFCol6.txt"
std::string TFCol7();  // "TFCol7.txt"
std::string TFRow1();  // "TFRow1.txt"
std::string TFRow2();  // "TFRow2.txt"
std::string TFRow3();  // "TFRow3.txt"
std::string TFRow4();  // "TFRow4.txt"
std::string TFinfinitePropertiesHeader();  // "TFinfinitePropertiesHeader.txt"
std::string TFnumbersetsheader();  // "TFnumbersetsheader.txt"
std::string LongDivisionTextUse();  // "LongDivisionTextUse.txt"
std::string rationalnumbersdoc();  // "rationalnumbersdoc.txt"
std::string ReadMe122011versioninfo();  // "ReadMe 12-2011 version info.txt"

// ---- pictures ---------------------------------------------------------------
fw::PicturePtr NumberProperties();  // "NumberProperties.png"
fw::PicturePtr Divisionsymbol();  // "Division symbol.jpg"
fw::PicturePtr CFexpandpic1();  // "CFexpandpic1.jpg"
fw::PicturePtr CFexpandpic2();  // "CFexpandpic2.jpg"
fw::PicturePtr CFexpandpic3();  // "CFexpandpic3.jpg"
fw::PicturePtr CFcollapse1();  // "CFcollapse1.jpg"
fw::PicturePtr CFcollapse2();  // "CFcollapse2.jpg"
fw::PicturePtr CFcollapse3();  // "CFcollapse3.jpg"

// Drops the cached texts at the end of the run, in their fixed order.
void ReleaseResourceTexts();

struct ResourceName {
    std::string constant;
    std::string file;
    bool picture;
};
// Every constant with its file, texts first, in the order of release.
const std::vector<ResourceName>& ResourceNames();

// Back to the state at start-up (every text unread, no picture). For tests.
void ResetResourceCachesForTesting();
