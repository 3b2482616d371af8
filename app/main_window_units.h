/*
 * Holds, as constants, the unit names used by the main and video window definitions, so the
 * definitions and the code that finds units by name share one spelling. The names are grouped by
 * the form or page that holds each unit. A name that matches no unit makes Find return null, and
 * the main window code then skips that step.
 */
#pragma once
// Names of the main window's units, as its form definition gives them.
namespace app::units {

// On the form.
inline constexpr char NavBarBox[] = "图片框_导航栏";
inline constexpr char NavPages[] = "选择夹_导航切换";
// Banner and VideoBox share "图片框1"; they live in different forms, so lookups do not collide.
inline constexpr char Banner[] = "图片框1";
inline constexpr char StatusLine[] = "标签_状态栏";
inline constexpr char ResourceMenu[] = "资源右键菜单";

// "主页".
inline constexpr char HomeViewer[] = "超文本浏览框1";

// "资源列表".
inline constexpr char SyncButton[] = "按钮_资源同步";
inline constexpr char ShareButton[] = "按钮_资源分享";
inline constexpr char SearchBox[] = "编辑框1";
inline constexpr char SearchButton[] = "按钮_搜索";
// Values such as "TreeCtrl" or "Combo_1" are the units' own names; changing a value renames the
// unit in the definition too.
inline constexpr char FolderTree[] = "TreeCtrl";
inline constexpr char ResourceList[] = "列表框_资源列表";

// "POST工具".
inline constexpr char ToolTabBox[] = "图片框2";
inline constexpr char ToolPages[] = "选择夹1";

// "封包测试".
inline constexpr char RequestUrl[] = "编辑框_提交地址";
inline constexpr char RequestMethod[] = "组合框1";
inline constexpr char NoRedirect[] = "选择框1";
inline constexpr char SendButton[] = "按钮1";
inline constexpr char RequestBody[] = "编辑框_提交数据";
inline constexpr char ResponseBody[] = "编辑框_返回数据";
inline constexpr char RequestHeaders[] = "编辑框_提交协议头";
inline constexpr char ResponseCookies[] = "编辑框_返回Cookies";

// "编码转换".
inline constexpr char EncodeInput[] = "编辑框_编码前";
// The three command combos are filled with their items in OnCreated, keyed by these names.
inline constexpr char UrlCommands[] = "Combo_1";
inline constexpr char CharsetCommands[] = "Combo_2";
inline constexpr char OneClickCommands[] = "Combo_3";
inline constexpr char CopyButton[] = "按钮2";
inline constexpr char SwapButton[] = "按钮3";
inline constexpr char ClearButton[] = "按钮4";
// The value differs from EncodeInput's only by the trailing "1", so the two must stay distinct.
inline constexpr char EncodeOutput[] = "编辑框_编码前1";

// "正则调试".
inline constexpr char OpenTextButton[] = "按钮5";
inline constexpr char MatchButton[] = "按钮6";
inline constexpr char RegexIgnoreCase[] = "正则_大小写";
inline constexpr char RegexGlobal[] = "正则_全局";
inline constexpr char RegexTree[] = "正则_树型框";
inline constexpr char RegexPattern[] = "正则_表达式";
inline constexpr char RegexPages[] = "正则_选择夹";
inline constexpr char RegexHint[] = "正则_提示";
inline constexpr char RegexTestText[] = "正则_测试文本";
inline constexpr char RegexResults[] = "正则_结果";
inline constexpr char OpenFileDialog[] = "通用对话框1";

// "JS调试器".
inline constexpr char ScriptUrl[] = "编辑框_文件地址";
inline constexpr char FetchButton[] = "按钮_读脚本";
inline constexpr char ScriptText[] = "编辑框_JS内容";
inline constexpr char BeautifyButton[] = "按钮_JS清晰化";
inline constexpr char FunctionName[] = "编辑框_函数名";
inline constexpr char Arguments[] = "编辑框_参数列表";
// The value differs from BeautifyButton's only by the trailing "1", so the two must stay distinct.
inline constexpr char RunButton[] = "按钮_JS清晰化1";
inline constexpr char RunResult[] = "编辑框_执行结果";

// The video window.
inline constexpr char VideoBox[] = "图片框1";

}  // namespace app::units
