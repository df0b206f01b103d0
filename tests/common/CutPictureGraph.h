#pragma once
// A graph whose background picture cannot be read: the graph opens, and says so in a box.

#include "common/GraphFileBytes.h"
#include "model/func2d.h"
#include "platform/Bitmap.h"
#include "platform/Jpeg.h"
#include "plot/PtTh2d.h"

#include <memory>
#include <string>

namespace recordtest {

// Saves a graph of X^2 over a small red picture, Width x Height, as Good, and writes the
// same graph with its picture cut off half-way as Damaged; false when either failed.
inline bool WriteGraphWithCutPicture(const std::string& Good, const std::string& Damaged, int Width,
                                     int Height) {
    TPlotThread2D graph;
    graph.SetBitmapAttributes(pf24bit, Width, Height);
    auto function = std::make_unique<TFunc2DObj>();
    function->Func.SetExpression("X^2");
    if (!function->Func.CompileMathFunc()) return false;
    graph.AddFunction(std::move(function));
    TBitmap drawn(64, 48, pf24bit);
    drawn.Fill(clRed);
    auto picture = std::make_unique<TJPEGImage>();
    picture->Options.Progressive = false;
    if (!picture->Assign(drawn)) return false;
    const Bytes cut(picture->Data().begin(), picture->Data().begin() + long(picture->Data().size() / 2));
    graph.BGPicture().JPEG = std::move(picture);
    if (!graph.SaveAs(Good)) return false;
    writeBytes(Damaged, WithBackgroundPicture(readBytes(Good), cut));
    return true;
}

} // namespace recordtest
