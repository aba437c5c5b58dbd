/*
 * Defines the names by which theme values are looked up. The header has to be included, because a
 * const at namespace scope is local to its source file unless it was declared extern before. The
 * texts must match the theme data letter for letter, with their mixed case and hyphens, or a
 * lookup finds nothing and the default applies.
 */
#include <tavorin/liteui/KDrawHelper.h>

namespace KDrawHelper {

const char *const ObjectThemeClassName = "themeClassName";
const char *const Global_User_Style_Name = "_GlobalUserStyle";

const char *const Prop_Text = "text";
const char *const Prop_Title = "title";
const char *const Prop_Content = "content";
const char *const Prop_Background = "background";
const char *const Prop_Border = "border";
const char *const Prop_Focus = "focus";
// This is also the name of the first image layer; the others append "_1" to "_9".
const char *const Prop_BgImage = "bgImage";
const char *const Prop_Separator = "separator";
const char *const Prop_Opacity = "opacity";
const char *const Prop_RoundFlags = "roundFlags";
const char *const Prop_Shadow = "shadow";
const char *const Prop_Alignment = "alignment";
const char *const Prop_SeparatorWidth = "separator-width";
const char *const Prop_BorderWidth = "borderWidth";
const char *const Prop_BorderStyle = "borderStyle";
const char *const Prop_BorderRadius = "borderRadius";
const char *const Prop_RenderHints = "RenderHints";
// The trailing underscore marks a prefix that a layer name completes, as in
// "img_repeatmode_bgImage_1".
const char *const Prop_ImgRepeatMode_ = "img_repeatmode_";
const char *const Prop_ImgPosition_ = "img_position_";
const char *const Prop_MainWindowImgWidth = "mainWindowImgWidth";
const char *const Prop_MainWindowImgHeight = "mainWindowImgHeight";
const char *const Prop_ImgClipOffsetX = "imgClipOffsetX";
const char *const Prop_ImgClipOffsetY = "imgClipOffsetY";
const char *const Prop_ImgLower = "imgLower";
const char *const Prop_MarginLeft = "marginLeft";
const char *const Prop_MarginTop = "marginTop";
const char *const Prop_MarginRight = "marginRight";
const char *const Prop_MarginBottom = "marginBottom";
const char *const Prop_Spacing = "spacing";
const char *const Prop_DisableDrawBackground = "disableDrawBackground";
const char *const Prop_Shadow_Blur = "shadow-Blur";

} // namespace KDrawHelper
