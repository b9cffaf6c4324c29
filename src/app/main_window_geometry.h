#pragma once

// Places and sizes, in twips from the window's design, of the main window's
// controls that more than one routine sets or that share a place: the mode
// bar, the tile, the side panels, the view panel, the summary labels and
// boxes (their tops are in the mode tables, view_modes.h), and picLock
// within the calendar.

inline constexpr int kModeBarTop = 15;
inline constexpr int kModeBarButtonWidth = 465;
inline constexpr int kModeBarButtonHeight = 345;
inline constexpr int kPictureBarWebLeft = 5580;
inline constexpr int kTileLeft = 120, kTileTop = 930;
inline constexpr int kTileButtonWidth = 1095, kTileButtonHeight = 1125;
inline constexpr int kTilePictureWidth = 1065, kTilePictureHeight = 1095;
inline constexpr int kSidePanelLeft = 4530, kSidePanelTop = 930;
inline constexpr int kSidePanelWidth = 2055, kSidePanelHeight = 1605;
inline constexpr int kViewMenusLeft = 105, kViewMenusTop = 2235;
inline constexpr int kViewMenusWidth = 4275, kViewMenusHeight = 405;
inline constexpr int kSummaryLabelLeft = 1410, kSummaryBoxLeft = 3240;
inline constexpr int kSummaryLabelWidth = 1755, kSummaryLabelHeight = 255;
inline constexpr int kSummaryBoxWidth = 765, kSummaryBoxHeight = 285;
// picLock within the calendar.
inline constexpr int kPicLockLeft = 90, kPicLockTop = 2175;
inline constexpr int kPicLockWidth = 150, kPicLockHeight = 165;
