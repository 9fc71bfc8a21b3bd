// Copy of a large picture to the clipboard (offscreen): its time, the
// resident memory it takes at its peak and the address space it maps at
// its peak, against what the check before it asks for
// (fw::Clipboard::PictureCopyBytes). The picture is as large as the
// picture window draws 81 terms of 2147483647 at its largest type
// (23,461 x 1,050 pixels), white with lines and text, as that window's is;
// a second one, as large, keeps see-through pixels (drawn anew from shapes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "Framework.h"
#include "ProcessStatus.h"

namespace {

fw::PicturePtr Drawn(int width, int height) {
    fw::PicturePtr picture = fw::Picture::New(width, height);
    fw::Graphics& g = picture->Graphics();
    g.SetForeColor(fw::Color(0, 0, 0));
    for (int x = 0; x < width; x += 290) {
        g.DrawLine(x, 0, x + 200, height - 1);
        g.DrawString("2147483647", x + 10, 40);
    }
    return picture;
}

void Measure(benchmark::State& state, const fw::Picture& picture) {
    const double asked = static_cast<double>(fw::Clipboard::PictureCopyBytes(picture));
    double seconds = 0, resident = 0, mapped = 0;
    for (auto _ : state) {
        QApplication::clipboard()->clear();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long residentBefore = statusKb("VmHWM:");
        const long mappedBefore = statusKb("VmSize:");
        const auto start = std::chrono::steady_clock::now();
        fw::Clipboard::SetPicture(picture);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        resident = 1024.0 * static_cast<double>(statusKb("VmHWM:") - residentBefore);
        // The first copy sets the process's peak of address space: what it
        // mapped at its peak is that peak less what was mapped before.
        if (mapped == 0) mapped = 1024.0 * static_cast<double>(statusKb("VmPeak:") - mappedBefore);
    }
    const double pixels = 4.0 * picture.Width() * picture.Height();
    state.counters["copy_ms"] = 1000 * seconds;
    state.counters["png_bytes"] = static_cast<double>(QApplication::clipboard()->mimeData()->data("image/png").size());
    state.counters["resident_peak_per_pixel_byte"] = resident / pixels;
    state.counters["mapped_peak_per_pixel_byte"] = mapped / pixels;
    state.counters["asked_per_pixel_byte"] = asked / pixels;
}

void BM_CopyALargeOpaquePicture(benchmark::State& state) {
    const fw::PicturePtr picture = Drawn(23461, 1050);
    Measure(state, *picture);
}
BENCHMARK(BM_CopyALargeOpaquePicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyALargePictureOfShapes(benchmark::State& state) {
    fw::Picture picture(23461, 1050, 0);
    picture.Objects().Append(std::make_shared<fw::RectShape>());
    Measure(state, picture);
}
BENCHMARK(BM_CopyALargePictureOfShapes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
