/*
 * Builds and runs the main window. The constructor creates the document notifier, the client-area
 * controls, the status sink, the list controller, the action registry and menus, and then the
 * panels, and only then renders the listing and places the controls. Document changes arrive
 * through the notifier and decide whether the whole listing or a single row is rendered again.
 * Selection in the main list drives the statement editor through statementEditorRequested. The
 * port list and the settings dialog change only the in-memory link settings and pass them to the
 * link panel. Every control is kept in controls_ under its MainControl id, so the layout places
 * controls by id.
 */
#include "ui/app/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QUrl>

#include "core/listing/listing.h"
#include "core/model/program_image.h"
#include "core/settings/serial_ports.h"
#include "core/text/bytes.h"
#include "ui/app/app_icon.h"
#include "ui/app/document_notifier.h"
#include "ui/app/drop_down.h"
#include "ui/app/insight_windows.h"
#include "ui/app/list_controller.h"
#include "ui/app/listing_font.h"
#include "ui/app/listing_source.h"
#include "ui/app/main_window_layout.h"
#include "link/qt_text.h"
#include "ui/app/search_keys.h"
#include "ui/app/serial_port_list.h"
#include "ui/app/statement_list.h"
#include "ui/app/transfer_status_label.h"
#include "ui/app/window_placement.h"
#include "ui/classic/classic_window.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/statement_editor_wiring.h"
#include "ui/dialogs/com_settings_dialog.h"
#include "ui/dialogs/list_windows.h"
#include "ui/link/link_panel.h"
#include "ui/tools/tool_windows.h"

namespace lumio {
namespace {

// Turns the UTF-8 captions written in this source into QStrings.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The address list offers entries 0 to 255, and entry 1 is selected at start.
constexpr int kAddressCount = 256;
constexpr int kInitialAddress = 1;
// The progress bar runs from 0 to 50.
constexpr int kProgressRange = 50;

}  // namespace

// The steps depend on one another: status_ needs the bar and transfer label made by buildControls,
// makePanels needs status_, the registry and the statement editor, and refreshMainList needs the
// list. settingsProfile_ is loaded from settingsStore_, and prompter_ forwards to widgetPrompter_,
// both declared before them.
CMy1Dlg::CMy1Dlg(Edition edition, QWidget* parent, SettingsStore settings)
    : QMainWindow(parent),
      edition_(edition),
      titleText_(text(editionProfile(edition).title)),
      document_(edition),
      settingsStore_(std::move(settings)),
      settingsProfile_(settingsStore_.load()),
      widgetPrompter_(this),
      prompter_(widgetPrompter_) {
    setObjectName(QStringLiteral("CMy1Dlg"));
    setWindowIcon(appIcon());
    setAcceptDrops(true);
    // Parented to the window but deleted explicitly in the destructor.
    notifier_ = new DocumentNotifier(document_, this);
    connect(notifier_, &DocumentNotifier::changed, this, &CMy1Dlg::documentChanged);
    buildControls();
    status_ = std::make_unique<WindowStatus>(*progress_, *statusBar(), *transferLine_);
    // The controller edits the main store and fetches the prompter on each use, which is always
    // the forwarding one, so a prompter set later is followed.
    commands_ = std::make_unique<ListController>(
        document_, *list_, [] { return StoreRef::main(); }, [this]() -> Prompter& { return prompter(); });
    actions_ = new ActionRegistry(edition_, *this);
    buildMenus();
    bindCommands();
    statementEditor_ = attachStatementEditor(*this);
    makePanels();
    updateTitle();
    refreshMainList();
    updateEditActions();
    openWithinScreen(*this, QSize(1280, 760));
    // Placed once here; after this the client's resize events place the controls again.
    applyLayout();
    addressList_->setFocus();
}

// The notifier goes first: the document it listens to is a member, destroyed after the children.
CMy1Dlg::~CMy1Dlg() { delete notifier_; }

// Null makes the forwarding prompter go back to the window's own widget prompter.
void CMy1Dlg::setPrompter(Prompter* prompter) { prompter_.setTarget(prompter ? *prompter : widgetPrompter_); }

void CMy1Dlg::makePanels() {
    // Looks up a button by id; the read and write buttons are dereferenced below, so buildControls
    // must have registered them.
    const auto button = [this](MainControl id) { return qobject_cast<QPushButton*>(control(id)); };
    const LinkPanelParts link{*this,
                              prompter_,
                              *status_,
                              *actions_,
                              LinkControls{*connectButton_, *button(MainControl::ReadAllButton),
                                           *button(MainControl::WriteAllButton), *addressList_, *cancelButton_},
                              settingsProfile_,
                              settingsStore_,
                              *this,
                              statementEditor_};
    linkPanel_ = new LinkPanel(link, this);
    // A port chosen in the port list reaches the link panel through this signal.
    connect(this, &CMy1Dlg::linkSettingsChanged, linkPanel_, &LinkPanel::followSettings);
    tools_ = new ToolWindows(*this, *linkPanel_, prompter_, profile().wizardCaption, settingsProfile_.firmwareFolder);
    tools_->bind(*actions_);
    const NamingParts naming{document_, *notifier_, prompter_, [this] { return lastFolder_; }};
    // The list windows get two factories: one makes a Chanshu_dlg in the mode given, the other
    // opens the statement editor modally on a line of a store, in add or in edit mode.
    lists_ = new ListWindows({naming, *this, statementEditor_,
                              [this](Chanshu_dlg::Mode mode) { return new Chanshu_dlg(mode, *this); },
                              [this](QWidget* parent, StoreRef store, int line, bool addMode) {
                                  return addMode ? addStatementModally(*this, parent, store, line)
                                                 : editStatementModally(*this, parent, store, line);
                              }});
    lists_->bind(*actions_);
    insight_ = new InsightWindows(*this);
    insight_->bind(*actions_);
    // The classic commands are installed after every panel has bound its entries.
    if (edition_ == Edition::Classic) installClassicCommands(*this);
}

void CMy1Dlg::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    // Lets the window see the client's resizes, which rerun applyLayout.
    client_->installEventFilter(this);

    // Each button is registered in controls_ under its id, so layout and lookups find it.
    auto button = [&](MainControl id, const char* caption, const char* name) {
        auto* widget = new QPushButton(text(caption), client_);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setAutoDefault(false);
        controls_[id] = widget;
        return widget;
    };
    using enum MainControl;
    connect(button(OpenButton, "打开", "openButton"), &QPushButton::clicked, this, &CMy1Dlg::openProgram);
    connect(button(SaveButton, "保存", "saveButton"), &QPushButton::clicked, this, &CMy1Dlg::save);
    connect(button(SaveAsButton, "另存", "saveAsButton"), &QPushButton::clicked, this, &CMy1Dlg::saveAs);
    connect(button(SettingsButton, "设置", "settingsButton"), &QPushButton::clicked, this, &CMy1Dlg::openComSettings);
    // The statement editor and the device link come with their own windows.
    addStatementButton_ = button(AddStatementButton, "添加指令", "addStatementButton");  // wired by attachStatementEditor
    connect(button(DeleteButton, "删除", "deleteButton"), &QPushButton::clicked, this, &CMy1Dlg::deleteSelected);
    // A first caption only; showLinkSettings sets the real one below.
    connectButton_ = button(ConnectButton, "串口未连接", "connectButton");
    // The link's controls are wired by the link panel.
    button(ReadAllButton, "读取", "readAllButton");
    button(WriteAllButton, "写入", "writeAllButton");
    connect(button(FindButton, "查找", "findButton"), &QPushButton::clicked, this, &CMy1Dlg::findNext);

    list_ = new Clist_command(client_);
    list_->setObjectName(QStringLiteral("mainList"));
    list_->setFont(listingFont());
    controls_[MainList] = list_;
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CMy1Dlg::listSelectionChanged);
    connect(list_, &Clist_command::editRequested, this, &CMy1Dlg::listDoubleClicked);
    connect(list_, &Clist_command::contextMenuRequested, this,
            [this](const QPoint& position) { contextMenu_->popup(position); });

    auto* addresses = addressList_ = new QComboBox(client_);
    addresses->setObjectName(QStringLiteral("addressList"));
    for (int address = 0; address < kAddressCount; ++address)
        addresses->addItem(fromGbk(formatText(toGbk("地址%d").c_str(), address)));
    addresses->setCurrentIndex(kInitialAddress);
    limitDropDownRows(*addresses);
    controls_[AddressList] = addresses;

    auto* ports = portList_ = new QComboBox(client_);
    ports->setObjectName(QStringLiteral("portList"));
    limitDropDownRows(*ports);
    controls_[PortList] = ports;
    // Choosing a port here chooses it for this run; only the settings dialog writes the file.
    connect(ports, &QComboBox::activated, this, [this, ports](int entry) {
        settingsProfile_.link = withSerialPortChosen(settingsProfile_.link, gbkOf(ports->itemText(entry)), platformPortNaming());
        emit linkSettingsChanged();
    });
    // Fills the port list and the connect button from the settings loaded at start.
    showLinkSettings();

    sizeText_ = new QLabel(client_);
    sizeText_->setObjectName(QStringLiteral("sizeText"));
    sizeText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    controls_[SizeText] = sizeText_;

    searchEdit_ = new QLineEdit(client_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    controls_[SearchEdit] = searchEdit_;
    connect(searchEdit_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        searchText_ = typed;
        // New search text makes the next search start again from the top.
        searchPosition_ = -1;
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, &CMy1Dlg::findNext);
    addSearchKeys(*this, *searchEdit_, [this] { findNext(); });

    progress_ = new QProgressBar(client_);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setRange(0, kProgressRange);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    controls_[ProgressBar] = progress_;
    // Beside the bar, at the right of the status line below it: where a transfer stands, and 取消. The
    // controls of the client area keep their places.
    transferLine_ = new TransferStatusLabel(this);
    cancelButton_ = new QPushButton(text("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelTransferButton"));
    cancelButton_->setAutoDefault(false);
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->setEnabled(false);  // the link panel enables it while a transfer is under way
    cancelButton_->setToolTip(text("取消正在进行的读取、写入、校验或固件升级（Esc）"));
    // No taller than the status line's text, so the status line, and with it the client area, keeps
    // its height.
    cancelButton_->setFixedHeight(transferLine_->sizeHint().height() + 4);
    statusBar()->addPermanentWidget(transferLine_);
    statusBar()->addPermanentWidget(cancelButton_);

    // Each registered control gets a resourceId property equal to its MainControl value; this runs
    // after every control is in the map.
    for (const auto& [id, widget] : controls_) widget->setProperty("resourceId", static_cast<int>(id));
}

QWidget* CMy1Dlg::control(MainControl id) const {
    const auto found = controls_.find(id);
    // Null for an id that has no control.
    return found == controls_.end() ? nullptr : found->second;
}

void CMy1Dlg::applyLayout() {
    // The event filter is installed before the list exists, so a resize while the controls are
    // still being built must not place anything yet.
    if (!list_) return;
    // mainWindowLayout gives a rectangle per id for the client's size; ids without a control are
    // skipped.
    for (const ControlPlace& place : mainWindowLayout(client_->size()))
        if (QWidget* widget = control(place.id)) widget->setGeometry(place.rect);
}

bool CMy1Dlg::eventFilter(QObject* watched, QEvent* event) {
    // The event is always passed on; only the layout is added.
    if (watched == client_ && event->type() == QEvent::Resize) applyLayout();
    return QMainWindow::eventFilter(watched, event);
}

void CMy1Dlg::updateTitle() {
    QString title = titleText_;
    if (!currentPath_.isEmpty()) title += QStringLiteral(" ") + currentPath_;
    // Qt replaces "[*]" with an asterisk while the window is marked modified.
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(isModified());
}

void CMy1Dlg::updateSizeText() {
    const std::string size = formatText(toGbk("程序大小：%u 字节").c_str(), programBodySize(program(), edition_));
    sizeText_->setText(fromGbk(size));
}

void CMy1Dlg::refreshMainList() {
    // The model reset scrolls the list, so the top line is read first and restored after the
    // current line is selected.
    const int top = list_->topLine();
    list_->listing().setRows(listingRows(program().main, langContext()));
    list_->selectOnly(currentLine_);
    list_->setTopLine(top);
    updateSizeText();
}

// The program is replaced as a whole in one path; every other change refreshes the size, the title
// and the edit actions.
void CMy1Dlg::documentChanged(const DocumentChange& change) {
    if (change.cause == DocumentChange::Cause::Replaced) {
        programReplaced();
        return;
    }
    // Undo and redo show the whole listing again, which also reloads an open statement editor on
    // the selected line; an edit that changed one line's text re-renders that line only.
    const bool lineOnly = change.lineOnly && change.cause == DocumentChange::Cause::Edit;
    if (change.namesChanged || (change.store && change.store->isMain() && !lineOnly)) {
        refreshMainList();
    } else if (change.store && change.store->isMain()) {
        const int line = static_cast<int>(change.position);
        ListingLine shown = renderListingLine(program().main, change.position, langContext());
        list_->listing().setRow(line, std::move(shown.text), shown.colour);
        updateSizeText();
    }
    // The size is updated for changes to any store, not only the main one.
    updateSizeText();
    updateTitle();
    updateEditActions();
}

void CMy1Dlg::showEditorWrite(int line) {
    const int top = list_->topLine();
    // currentLine_ is set before selecting, so listSelectionChanged finds the selection equal to
    // it and does not request the editor again.
    currentLine_ = line;
    list_->selectOnly(line);
    list_->setTopLine(top);
}

void CMy1Dlg::programReplaced() {
    currentLine_ = -1;
    searchPosition_ = -1;
    // Emptying the list first makes refreshMainList keep the empty list's top line rather than the
    // old program's.
    list_->listing().setRows({});
    refreshMainList();
    updateTitle();
    updateEditActions();
}

void CMy1Dlg::listSelectionChanged() {
    // The editor follows the selection to another line; the listing shown again with the same line
    // selected, or the line the editor wrote selected, asks nothing of it.
    const int highest = list_->highestSelected();
    // Nothing selected, or the line already current: nothing is asked of the editor.
    if (highest < 0 || highest == currentLine_) return;
    currentLine_ = highest;
    emit statementEditorRequested(currentLine_, false, false);
}

void CMy1Dlg::listDoubleClicked() {
    // A double-click on an empty list only clears the current line.
    if (list_->count() == 0) {
        currentLine_ = -1;
        return;
    }
    currentLine_ = list_->highestSelected();
    if (currentLine_ >= 0) emit statementEditorRequested(currentLine_, true, false);
}

void CMy1Dlg::showAbout() {
    CAboutDlg about(titleText_, this);
    about.exec();
}

void CMy1Dlg::showLinkSettings() {
    // Until the link panel exists no link is open, so the button tells which kind of link the settings
    // choose; later the panel keeps it showing the link's state.
    connectButton_->setText(settingsProfile_.link.isNetwork() ? text("网络已断开") : text("串口未连接"));
    QComboBox* ports = portList_;
    ports->clear();
    ports->addItems(serialPortEntries(settingsProfile_.link));
    // findText gives -1 for a port name that is not among the entries, and std::max then picks the
    // first entry.
    ports->setCurrentIndex(std::max(0, ports->findText(fromGbk(serialPortName(settingsProfile_.link, platformPortNaming())))));
}

void CMy1Dlg::openComSettings() {
    CCom_Dlg dialog(settingsProfile_.link, settingsStore_, this);
    dialog.setPrompter(&prompter_);
    dialog.setSearchIdentification(settingsProfile_.preambleIdentification);
    // While a link is up, the dialog is told which one: host:port text for a network link, the
    // port name otherwise.
    if (const DeviceLink& link = linkPanel_->link(); link.isUp()) {
        const LinkSettings& open = settingsProfile_.link;
        dialog.setLinkInUse(open.isNetwork() ? QStringLiteral("%1:%2").arg(fromGbk(open.ipText)).arg(open.tcpPort)
                                             : link.serialPortName());
    }
    // On cancel the settings stay as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    settingsProfile_.link = dialog.settings();
    // A board found by 搜索 and taken: the address list follows its module address (and so the link).
    if (const auto address = dialog.foundAddress()) addressList_->setCurrentIndex(*address);
    showLinkSettings();
    // The link panel is told directly here rather than through linkSettingsChanged.
    linkPanel_->applyConfirmedSettings();
}

void CMy1Dlg::closeEvent(QCloseEvent* event) {
    // A write or firmware upgrade under way ends with the program: asked first, before unsaved work.
    if ((!linkPanel_ || linkPanel_->mayClose()) && settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void CMy1Dlg::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent then filters for local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMy1Dlg::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        // A drop that holds no local file is not accepted and opens nothing.
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        // Only the first dropped file is opened.
        openDroppedFile(url.toLocalFile());
        return;
    }
}

}  // namespace lumio
