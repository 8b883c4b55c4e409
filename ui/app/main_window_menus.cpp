// The menus of CMy1Dlg, arranged from the action registry by the edition's layout, and the window's
// own commands bound to their entries. The menus carry the letters of the usual Alt routes
// ("文件(&F)").
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "core/editing/example_programs.h"
#include "ui/app/main_window.h"
#include "ui/app/menu_layout.h"

namespace lumio {

void CMy1Dlg::buildMenus() {
    const MenuLayout& layout = menuLayout(edition_);
    fillMenuBar(*menuBar(), layout.bar, *actions_);
    contextMenu_ = buildMenu(layout.context, *actions_, this);
    // An entry the edition offers without placing it (undo and redo in the classic menus, F10) is a key
    // of the window.
    const std::vector<ActionId> placed = placedActions(layout);
    for (const ActionRow& row : actionRows())
        if (QAction* action = actions_->action(row.id); action && std::ranges::find(placed, row.id) == placed.end())
            addAction(action);
}

void CMy1Dlg::bindCommands() {
    ActionRegistry& actions = *actions_;
    using enum ActionId;
    actions.bind(New, this, &CMy1Dlg::newProgram);
    actions.bind(Open, this, &CMy1Dlg::openProgram);
    actions.bind(Save, this, &CMy1Dlg::save);
    actions.bind(SaveAs, this, &CMy1Dlg::saveAs);
    actions.bind(Import, this, &CMy1Dlg::importBlockFile);
    actions.bind(ImportAtSelection, this, &CMy1Dlg::importBlockFile);
    actions.bind(ImportAtEnd, this, &CMy1Dlg::importBlockFileAtEnd);
    actions.bind(Export, this, &CMy1Dlg::exportBlockFile);
    actions.bind(ImportText, this, &CMy1Dlg::importProgramText);
    actions.bind(ExportText, this, &CMy1Dlg::exportProgramText);
    actions.bind(Print, this, &CMy1Dlg::printProgram);
    actions.bind(ExportPdf, this, &CMy1Dlg::exportPdf);
    actions.bind(Exit, this, [this] { close(); });

    actions.bind(Undo, this, &CMy1Dlg::undo);
    actions.bind(Redo, this, &CMy1Dlg::redo);
    actions.bind(Delete, this, &CMy1Dlg::deleteSelected);
    actions.bind(DeleteAll, this, &CMy1Dlg::deleteAll);
    for (const auto& [entry, command] : {std::pair{Cut, &CMy1Dlg::cut}, std::pair{Copy, &CMy1Dlg::copy},
                                        std::pair{Paste, &CMy1Dlg::paste}, std::pair{ContextCut, &CMy1Dlg::cut},
                                        std::pair{ContextCopy, &CMy1Dlg::copy}, std::pair{ContextPaste, &CMy1Dlg::paste}})
        actions.bind(entry, this, command);

    actions.bind(ComSettings, this, &CMy1Dlg::openComSettings);
    actions.bind(About, this, &CMy1Dlg::showAbout);

    const std::pair<ActionId, ExampleProgram> examples[] = {{ExampleSendData, ExampleProgram::InputSendsData},
                                                            {ExampleJog, ExampleProgram::InputJogsOutput},
                                                            {ExampleLatch, ExampleProgram::InputLatchesOutput},
                                                            {ExamplePortSend, ExampleProgram::PacketSendsData}};
    for (const auto& [entry, example] : examples) actions.bind(entry, this, [this, example] { insertExample(example); });
    actions.bind(ContextOpen, this, &CMy1Dlg::openProgram);
    actions.bind(ContextImport, this, &CMy1Dlg::importBlockFile);
    actions.bind(BlockPair, this, &CMy1Dlg::insertBlockPair);

    // Keyboard routes: Alt with the letter of a menu opens it, F10 opens the first one; the arrow keys
    // and Enter then reach every entry.
    actions.bind(MenuKey, this, [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void CMy1Dlg::updateEditActions() {
    actions_->action(ActionId::Undo)->setEnabled(document_.canUndo());
    actions_->action(ActionId::Redo)->setEnabled(document_.canRedo());
}

}  // namespace lumio
