#pragma once

/// The kind of files that an icon is made from, or that a search folder holds.
enum IconType : int {
    IconTypeUnknown = 0, ///< Another format, or an icon that has not been used yet.
    IconTypePng = 1,
    IconTypeSvg = 2,
};
