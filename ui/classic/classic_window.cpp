/*
 * Binds the classic window's own commands to its action registry and carries each out: the listing
 * as text, line colours, adding beside the selection, the relay test panel, saving an embedded
 * document and the change history. Each binding passes the window as the context object and
 * reaches its state through the window's accessors, such as document(), prompter(), lastFolder()
 * and linkPanel(). The free functions take only what they use, so most of them can be called
 * without the window.
 */
#include "ui/classic/classic_window.h"

#include <QDir>
#include <QStringList>

#include "core/editing/program_document.h"
#include "ui/app/action_registry.h"
#include "ui/app/colour_menu.h"
#include "ui/app/listing_source.h"
#include "ui/app/main_window.h"
#include "link/qt_text.h"
#include "ui/app/statement_list.h"
#include "ui/classic/embedded_document_file.h"
#include "ui/classic/listing_text_dialog.h"
#include "ui/classic/relay_test_panel.h"
#include "ui/dialogs/statement_editor_wiring.h"
#include "ui/link/link_panel.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

void installClassicCommands(CMy1Dlg& window) {
    ActionRegistry& actions = window.actionRegistry();
    using enum ActionId;
    actions.bind(ViewText, &window, [&window] { showListingText(window, window.document()); });
    // Row k is bound to kLineColours[k], so the rows must list the colours in that table's order;
    // each row pairs the menu entry with its context-menu twin.
    const ActionId colourEntries[][2] = {{ColourBlack, ContextColourBlack},
                                         {ColourBlue, ContextColourBlue},
                                         {ColourRed, ContextColourRed},
                                         {ColourGreen, ContextColourGreen}};
    for (size_t k = 0; k < std::size(kLineColours); ++k) {
        const std::uint8_t code = kLineColours[k].code;
        // Both entries of a row set the same code, captured by value so that each lambda keeps its
        // own colour.
        for (const ActionId id : colourEntries[k]) actions.bind(id, &window, [&window, code] { window.setLineColour(code); });
    }
    actions.bind(AddBefore, &window, [&window] { addBesideSelection(window, true); });
    actions.bind(AddAfter, &window, [&window] { addBesideSelection(window, false); });
    // Without a link panel, RelayTest is left unbound.
    if (LinkPanel* link = window.linkPanel())
        actions.bind(RelayTest, &window, [&window, link] { runRelayTestPanel(window, *link, window.prompter()); });
    actions.bind(SaveManual, &window,
                 [&window] { saveDocument(window.prompter(), window.lastFolder(), EmbeddedDocument::Manual); });
    actions.bind(SaveExamples, &window,
                 [&window] { saveDocument(window.prompter(), window.lastFolder(), EmbeddedDocument::ExampleArchive); });
    actions.bind(ChangeHistory, &window, [&window] { showChangeHistory(window); });
}

void runRelayTestPanel(QWidget& parent, LinkPanel& link, Prompter& prompter) {
    DeviceLink& device = link.link();
    // Reports the outcome from the link's state after the send, since sendRelayCommand itself
    // returns nothing here.
    const auto send = [&device](const RelayPanelCommand& command) {
        device.sendRelayCommand(command.target, command.code, command.value);
        // A closed serial port is opened by the send; a link still down afterwards dropped the bytes.
        return RelayTestPanel::Sent{device.isUp(), device.caption()};
    };
    RelayTestPanel dialog(send, device.moduleAddress(), prompter, &parent);
    // The connection goes when the dialog is destroyed at the end of this function, so frames
    // reach it only while it is open.
    QObject::connect(&device, &DeviceLink::relayFrame, &dialog, &RelayTestPanel::receiveFrame);
    // The panel mode is opened before the modal loop and closed after it, whichever way the dialog
    // was closed.
    device.openRelayPanel();
    dialog.exec();
    device.closeRelayPanel();
}

void addBesideSelection(CMy1Dlg& window, bool before) {
    // A negative index means nothing is selected.
    const int lowest = window.mainList()->lowestSelected();
    if (lowest < 0) {
        window.prompter().inform(text("您没有选择信息！"), text("注意："));
        return;
    }
    // Before inserts at the lowest selected index, after at the one past it: with row 4 the
    // lowest, 4 or 5.
    addMainStatementAt(window, static_cast<size_t>(before ? lowest : lowest + 1));
}

void showListingText(QWidget& parent, const ProgramDocument& document) {
    QStringList lines;
    // Each row of the main program's listing is GBK text; each is converted and the rows are
    // joined with newlines.
    for (const std::string& line : listingRows(document.program().main, document.langContext()).texts) lines << fromGbk(line);
    CListingTextDlg dialog(text("查看文本"), lines.join(QLatin1Char('\n')), &parent);
    dialog.exec();
}

void saveDocument(Prompter& prompter, const QString& folder, EmbeddedDocument document) {
    const EmbeddedDocumentSave save = embeddedDocumentSave(document);
    // The dialog starts on the proposed name in the last folder used.
    const QString proposed = QDir(folder).filePath(fromGbk(save.proposedName));
    const QString chosen = prompter.saveFileName(fileFilterFrom(fromGbk(save.filter)), proposed);
    // An empty name means the user cancelled; nothing is written.
    if (chosen.isEmpty()) return;
    const auto saved = saveEmbeddedDocument(document, chosen);
    // A failed save shows its error text; a success says nothing.
    if (!saved) prompter.inform(saved.error(), text("错误"));
}

void showChangeHistory(QWidget& parent) {
    CListingTextDlg dialog(text("升级记录"), changeHistoryText(), &parent);
    // Unlike the listing text window, this one cannot be edited.
    dialog.setReadOnly(true);
    dialog.exec();
}

}  // namespace lumio
