#pragma once
// What the classic build's main window adds: the commands only its menus have (importing a block file
// at the selection or at the end is the window's own; here: viewing the listing as text, line colours,
// adding before or after the selected line, the relay test panel and the help menu's embedded
// documents). Its menus themselves are the classic menu layout of the action registry.
#include "core/classic/embedded_documents.h"

class QWidget;

namespace lumio {

class ActionRegistry;
class CMy1Dlg;
class LinkPanel;
class ProgramDocument;
class Prompter;

// Binds the classic-only entries of `window`'s action registry.
void installClassicCommands(CMy1Dlg& window);

// 特殊添加: the modal statement editor for a new statement before (or after) the lowest selected line
// of the main list; with nothing selected, "您没有选择信息！" and nothing else.
void addBesideSelection(CMy1Dlg& window, bool before);

// 查看文本: the whole main program as its listing text in a modal window.
void showListingText(QWidget& parent, const ProgramDocument& document);
// 说明文档另存为 / 例程文件另存为: the embedded document saved where the user chooses, starting in
// `folder`.
void saveDocument(Prompter& prompter, const QString& folder, EmbeddedDocument document);
// 升级记录: the change history in a read-only text window.
void showChangeHistory(QWidget& parent);
// 测试工具: the relay test panel on the link, modal; the link's operation is the panel's while it is
// open and Idle after.
void runRelayTestPanel(QWidget& parent, LinkPanel& link, Prompter& prompter);

}  // namespace lumio
