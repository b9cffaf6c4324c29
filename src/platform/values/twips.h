#pragma once

// Window geometry is designed in twips: 1/1440 inch, 15 to a pixel.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int twips) { return twips / kPerPixel; }
constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }

} // namespace twips
