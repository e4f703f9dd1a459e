#include "ui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "game/coords.h"
#include "ui/about_box.h"
#include "ui/board_view.h"
#include "ui/command_button.h"

namespace quintara {

namespace {

constexpr int kClockInterval = 1000;  // ms
constexpr int kToolBar1ButtonSize = 25;
constexpr int kToolBar2ButtonSize = 28;
constexpr int kToolBarMaxWidth = 400;
constexpr int kToolBar2MinHeight = 28;
constexpr int kComboBoxWidth = 145;
constexpr int kComboBoxFontPixels = 17;
constexpr int kWindowFontPixels = 13;
constexpr int kPanelWidths[kPanelCount] = {50, 150, 100, 100};
constexpr int kPanelHeight = 19;

const char* const kLevelNames[kLevelChoices] = {"猪八戒", "沙僧",   "孙悟空",
                                                "唐僧",   "如来佛", "Vertexa"};
const char* const kLevelCaptions[kLevelChoices] = {"猪八戒&P", "沙僧&C",   "孙悟空&k",
                                                   "唐僧&M",   "如来佛&H", "&Vertexa"};
const char* const kLevelItemNames[kLevelChoices] = {"N30", "N31", "N32", "N33", "N34", "N35"};

// A "name|pattern|name|pattern" filter as Qt's "name (pattern);;..." list. A
// name that already ends with its pattern in parentheses is taken as it is.
QStringList FileDialogFilters(const char* pairs) {
    const QStringList parts = QString::fromUtf8(pairs).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (name.endsWith("(" + pattern + ")") ? name : name + " (" + pattern + ")");
    }
    return filters;
}

// A modal file dialog of `mode` over `parent`: the chosen name, or nullopt.
std::optional<std::string> ChooseFile(QWidget* parent, QFileDialog::AcceptMode mode,
                                      const char* filters) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilters(FileDialogFilters(filters));
    dialog.setDefaultSuffix(kRecordFileExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

// The four status panels side by side at their fixed widths. It asks for no
// minimum width, so panels past the window's edge are cut off rather than
// widening the window.
class PanelStrip : public QWidget {
  public:
    explicit PanelStrip(std::array<QLabel*, kPanelCount>& panels) {
        int x = 0;
        for (int i = 0; i < kPanelCount; ++i) {
            panels[i] = new QLabel(this);
            panels[i]->setObjectName(QString("Panel%1").arg(i));
            panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panels[i]->setGeometry(x, 0, kPanelWidths[i], kPanelHeight);
            x += kPanelWidths[i];
        }
        width_ = x;
        setFixedHeight(kPanelHeight);
    }
    QSize sizeHint() const override { return {width_, kPanelHeight}; }
    QSize minimumSizeHint() const override { return {0, kPanelHeight}; }

  private:
    int width_ = 0;
};

}  // namespace

MainWindow::MainWindow(QImage boardPicture, EngineLink engineLink, QWidget* parent)
    : QMainWindow(parent), toolImages_(MakeToolImages()), stoneImages_(MakeStoneImages()) {
    setObjectName("MainForm");
    setWindowTitle(kApplicationTitle);
    // A fixed-size window with the system menu and the minimise box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setCursor(Qt::PointingHandCursor);
    QFont windowFont = font();
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);
    stones_[0] = StonePixmap(true);
    stones_[1] = StonePixmap(false);

    createActions();
    createMenus();
    createToolBars();

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolBar_);
    boardView_ = new BoardView(std::move(boardPicture), client);
    boardView_->setObjectName("Board");
    layout->addWidget(boardView_);
    setCentralWidget(client);
    connect(boardView_, &BoardView::pressed, this, &MainWindow::PressBoard);
    connect(boardView_, &BoardView::moved, this, &MainWindow::ShowPointUnderPointer);

    createStatusBar();

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kClockInterval);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::TickThinkingClock);

    aboutBox_ = new AboutBox(this);
    flow_ = std::make_unique<GameFlow>(*this, engineLink);
    records_ = std::make_unique<RecordCommands>(*flow_, *this);

    ShowOptionImages();
    LayoutClient();
    personComboBox_->setCurrentIndex(0);
    levelActions_[0]->setChecked(true);
    ShowSideToMove(0);
    RedrawBoard();
}

MainWindow::~MainWindow() = default;

void CentreOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

QAction* MainWindow::MakeAction(Command command, const QString& text, int image) {
    auto* a = new QAction(text, this);
    if (image >= 0) SetImage(a, image);
    actions_[static_cast<int>(command)] = a;
    return a;
}

void MainWindow::SetImage(QAction* target, int index) {
    target->setIcon(toolImages_.icon(index));
    target->setProperty(kImageIndexProperty, index);
}

void MainWindow::SetButtonImage(CommandButton* button, const ImageList& list, int index) {
    button->SetOwnImage(list.icon(index));
    button->setProperty(kImageIndexProperty, index);
}

void MainWindow::createActions() {
    struct ActionSetup {
        Command command;
        const char* name;
        const char* text;
        const char* hint;
        int image;
        void (MainWindow::*slot)();
    };
    const ActionSetup setups[] = {
        {Command::kNewGame, "NewGameAction", "新游戏&N", "新游戏", kImageNewGame,
         &MainWindow::StartNewGame},
        {Command::kOpenGame, "OpenGameAction", "载入棋谱&O", "载入棋谱", kImageLoad,
         &MainWindow::OpenGame},
        {Command::kSaveGame, "SaveGameAction", "保存棋谱&S", "保存棋谱", kImageSave,
         &MainWindow::SaveGame},
        {Command::kExit, "ExitAction", "结束&x", "", -1, &MainWindow::Exit},
        {Command::kToolBar1, "ToolBar11", "工具条1", "", -1, &MainWindow::ToggleToolBar1},
        {Command::kToolBar2, "ToolBar12", "工具条2", "", -1, &MainWindow::ToggleToolBar2},
        {Command::kTakeBack, "BackAction", "悔一步&R", "悔棋", kImageTakeBack,
         &MainWindow::TakeBack},
        {Command::kRedo, "ReDoAction", "前进一步&N", "打谱[下一步]", kImageStepForward,
         &MainWindow::StepForward},
        {Command::kToStart, "ToBeginAction", "到棋局开始&B", "到棋局开始", kImageToStart,
         &MainWindow::GoToStart},
        {Command::kToEnd, "ToEndAction", "到棋局结束&E", "到棋局尾", kImageToEnd,
         &MainWindow::GoToEnd},
        {Command::kStopThinking, "StopThinkAction", "停止思考&S", "停止搜索", kImageStop,
         &MainWindow::StopThinking},
        {Command::kComputerSearch, "FindBestAction", "计算机搜索&t", "电脑搜索当前步",
         kImageComputerSearch, &MainWindow::SearchComputerMove},
        {Command::kOpponent, "enemy", "对手&m", "对弈方式选择", kImageOpponentFirst + 1,
         &MainWindow::CycleOpponentMode},
        {Command::kSearchNotice, "searchview", "搜索提示&V", "电脑搜索完成通知", kImageNoticeFirst,
         &MainWindow::ToggleSearchNotice},
        {Command::kForbiddenRule, "ruleset", "禁手规则&R", "规则[有无禁手]", kImageRuleFirst + 1,
         &MainWindow::ToggleForbiddenRule},
        {Command::kAbout, "AboutAction", "关于Quintara&b", "关于本软件", kImageAbout,
         &MainWindow::ShowAboutBox},
    };
    for (const ActionSetup& s : setups) {
        QAction* a = MakeAction(s.command, QString::fromUtf8(s.text), s.image);
        a->setObjectName(s.name);
        if (*s.hint != '\0') a->setToolTip(QString::fromUtf8(s.hint));
        connect(a, &QAction::triggered, this, s.slot);
    }
    for (Command c : {Command::kToolBar1, Command::kToolBar2}) {
        action(c)->setCheckable(true);
        action(c)->setChecked(true);
    }

    levelGroup_ = new QActionGroup(this);
    levelGroup_->setExclusive(true);
    for (int level = 0; level < kLevelChoices; ++level) {
        auto* a = new QAction(QString::fromUtf8(kLevelCaptions[level]), levelGroup_);
        a->setObjectName(kLevelItemNames[level]);
        a->setCheckable(true);
        SetImage(a, kImageLevelFirst + level);
        connect(a, &QAction::triggered, this, [this, level] { SelectLevelFromMenu(level); });
        levelActions_[level] = a;
    }
}

void MainWindow::createMenus() {
    // One action serves a command everywhere; where the pop-up menu words a
    // command differently, the caption is switched as a menu opens.
    auto addItems = [this](QMenu* menu, std::vector<std::pair<Command, const char*>> items) {
        std::vector<std::pair<QAction*, QString>> captions;
        for (const auto& [command, caption] : items) {
            if (caption == nullptr) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(action(command));
            captions.emplace_back(action(command), QString::fromUtf8(caption));
        }
        connect(menu, &QMenu::aboutToShow, this, [captions] {
            for (const auto& [a, text] : captions) a->setText(text);
        });
    };
    using C = Command;
    QMenu* game = menuBar()->addMenu("游戏&G");
    game->setObjectName("Game");
    addItems(game, {{C::kNewGame, "新游戏&N"},
                    {C::kOpenGame, "载入棋谱&O"},
                    {C::kSaveGame, "保存棋谱&S"},
                    {C::kExit, nullptr},
                    {C::kExit, "结束&x"}});
    QMenu* view = menuBar()->addMenu("显示&V");
    view->setObjectName("viewmenu");
    addItems(view, {{C::kToolBar1, "工具条1"}, {C::kToolBar2, "工具条2"}});
    QMenu* manDo = menuBar()->addMenu("操作&O");
    manDo->setObjectName("ManDo");
    addItems(manDo, {{C::kRedo, "前进一步&N"},
                     {C::kTakeBack, "悔一步&R"},
                     {C::kToStart, "到棋局开始&B"},
                     {C::kToEnd, "到棋局结束&E"},
                     {C::kStopThinking, nullptr},
                     {C::kStopThinking, "停止思考&S"},
                     {C::kComputerSearch, "计算机搜索&t"}});
    QMenu* config = menuBar()->addMenu("配置&C");
    config->setObjectName("ConFig");
    addItems(config, {{C::kOpponent, "对手&m"},
                      {C::kSearchNotice, "搜索提示&V"},
                      {C::kForbiddenRule, nullptr},
                      {C::kForbiddenRule, "禁手规则&R"}});
    QMenu* levels = config->addMenu("智能等级&L");
    levels->setObjectName("N29");
    for (QAction* a : levelActions_) levels->addAction(a);
    QMenu* help = menuBar()->addMenu("帮助&H");
    help->setObjectName("Help");
    addItems(help, {{C::kAbout, "关于Quintara&b"}});

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("mainPopupMenu");
    addItems(popupMenu_, {{C::kNewGame, "新游戏"},
                          {C::kOpenGame, "载入游戏"},
                          {C::kSaveGame, "保存游戏"},
                          {C::kTakeBack, nullptr},
                          {C::kTakeBack, "悔棋"},
                          {C::kRedo, "打谱"},
                          {C::kToEnd, "到棋局结束"},
                          {C::kToStart, "到棋局开始"},
                          {C::kStopThinking, nullptr},
                          {C::kStopThinking, "停止思考"},
                          {C::kComputerSearch, nullptr},
                          {C::kComputerSearch, "计算机搜索"}});
}

CommandButton* MainWindow::AddButton(QToolBar* bar, Command command, const char* name,
                                     bool anyButton) {
    auto* button = new CommandButton(action(command), anyButton, bar);
    button->setObjectName(name);
    button->setFixedSize(kToolBar1ButtonSize, kToolBar1ButtonSize);
    bar->addWidget(button);
    return button;
}

void MainWindow::createToolBars() {
    coolBar_ = new QWidget(this);
    coolBar_->setObjectName("CoolBar1");
    coolBar_->setAutoFillBackground(true);
    auto* bands = new QVBoxLayout(coolBar_);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);

    toolBar1_ = new QToolBar("ToolBar1", coolBar_);
    toolBar1_->setObjectName("ToolBar1");
    toolBar1_->setIconSize(QSize(kToolImageSize, kToolImageSize));
    toolBar1_->setMaximumWidth(kToolBarMaxWidth);
    using C = Command;
    AddButton(toolBar1_, C::kNewGame, "NewGameButton", false);
    AddButton(toolBar1_, C::kOpenGame, "OpenGameButton", true);
    AddButton(toolBar1_, C::kSaveGame, "SaveGameButton", true);
    toolBar1_->addSeparator();
    AddButton(toolBar1_, C::kTakeBack, "BackButton", false);
    AddButton(toolBar1_, C::kRedo, "ReDoButton", false);
    AddButton(toolBar1_, C::kToStart, "ToBeginButton", false);
    AddButton(toolBar1_, C::kToEnd, "ToEndButton", false);
    AddButton(toolBar1_, C::kStopThinking, "StopThinkButton", false);
    toolBar1_->addSeparator();
    csButton_ = AddButton(toolBar1_, C::kOpponent, "csbutton", false);
    ynButton_ = AddButton(toolBar1_, C::kSearchNotice, "YNbutton", false);
    AddButton(toolBar1_, C::kComputerSearch, "findbestbutton", false);
    toolBar1_->addSeparator();
    AddButton(toolBar1_, C::kAbout, "aboutbutton", false);
    csButton_->SetPressedLook(true);
    ynButton_->SetPressedLook(true);
    bands->addWidget(toolBar1_);

    toolBar2_ = new QToolBar("ToolBar2", coolBar_);
    toolBar2_->setObjectName("ToolBar2");
    toolBar2_->setIconSize(QSize(kStoneSize, kStoneSize));
    toolBar2_->setMaximumWidth(kToolBarMaxWidth);
    toolBar2_->setMinimumHeight(kToolBar2MinHeight);
    viewButton_ = new QToolButton(toolBar2_);
    viewButton_->setObjectName("viewbutton");
    viewButton_->setToolTip("当前走子方");
    viewButton_->setAutoRaise(true);
    viewButton_->setFocusPolicy(Qt::NoFocus);
    viewButton_->setFixedSize(kToolBar2ButtonSize, kToolBar2ButtonSize);
    toolBar2_->addWidget(viewButton_);
    toolBar2_->addSeparator();
    ruleButton_ = new CommandButton(action(C::kForbiddenRule), false, toolBar2_);
    ruleButton_->setObjectName("rulebutton");
    ruleButton_->setFixedSize(kToolBar2ButtonSize, kToolBar2ButtonSize);
    ruleButton_->SetPressedLook(true);
    toolBar2_->addWidget(ruleButton_);
    personComboBox_ = new QComboBox(toolBar2_);
    personComboBox_->setObjectName("PersonComboBox");
    personComboBox_->setFixedWidth(kComboBoxWidth);
    QFont comboFont = personComboBox_->font();
    comboFont.setPixelSize(kComboBoxFontPixels);
    personComboBox_->setFont(comboFont);
    for (const char* name : kLevelNames) personComboBox_->addItem(QString::fromUtf8(name));
    connect(personComboBox_, &QComboBox::currentIndexChanged, this,
            &MainWindow::SelectLevelFromList);
    toolBar2_->addWidget(personComboBox_);
    bands->addWidget(toolBar2_);

    for (QToolBar* bar : {toolBar1_, toolBar2_}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->addWidget(new PanelStrip(panels_), 1);
}

void MainWindow::LayoutClient() {
    const bool anyBar = !toolBar1_->isHidden() || !toolBar2_->isHidden();
    coolBar_->setVisible(anyBar);
    coolBar_->layout()->invalidate();
    const int areaHeight = anyBar ? coolBar_->sizeHint().height() : 0;
    geometry_ = MakeBoardGeometry(areaHeight);
    boardView_->SetClientOrigin(QPoint(geometry_.pictureLeft, geometry_.pictureTop));
    const QSize picture = boardView_->picture().size();
    centralWidget()->setFixedSize(picture.width() + geometry_.pictureLeft,
                                  picture.height() + geometry_.pictureTop);
    setFixedSize(picture.width() + geometry_.pictureLeft,
                 menuBar()->sizeHint().height() + picture.height() + geometry_.pictureTop +
                     statusBar()->sizeHint().height());
}

void MainWindow::ToggleToolBar(QAction* item, QToolBar* bar) {
    bar->setVisible(item->isChecked());
    LayoutClient();
    RedrawBoard();
    update();
}

// ---------------------------------------------------------------------------
// GameWindow

void MainWindow::SetPanelText(int panel, const std::string& text) {
    panels_[panel]->setText(QString::fromStdString(text));
}

std::string MainWindow::PanelText(int panel) const {
    return panels_[panel]->text().toStdString();
}

void MainWindow::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, QString::fromStdString(text),
                    QMessageBox::Ok, this);
    box.exec();
}

bool MainWindow::AskOkCancel(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel, this);
    return box.exec() == QMessageBox::Ok;
}

void MainWindow::DrawStone(int recordIndex) {
    const PixelPoint corner = StoneCorner(geometry_, flow_->record().moves[recordIndex]);
    boardView_->DrawImage(stones_[recordIndex % 2], QPoint(corner.x, corner.y));
}

void MainWindow::DrawLastMoveMark(int recordIndex) {
    const PixelPoint p = PointToPixel(geometry_, flow_->record().moves[recordIndex]);
    boardView_->DrawDot(QPoint(p.x - kMarkHalfSize, p.y - kMarkHalfSize),
                        QPoint(p.x + kMarkHalfSize, p.y + kMarkHalfSize));
}

void MainWindow::EraseStone(MoveCode m) {
    const PixelPoint corner = StoneCorner(geometry_, m);
    boardView_->CopyPicture(
        QPoint(corner.x - geometry_.pictureLeft, corner.y - geometry_.pictureTop),
        QSize(kStoneSize, kStoneSize), QPoint(corner.x, corner.y));
}

void MainWindow::ClearBoardPicture() {
    boardView_->CopyWholePicture(QPoint(geometry_.pictureLeft, geometry_.pictureTop));
}

void MainWindow::ShowSideToMove(int side) {
    viewButton_->setIcon(stoneImages_.icon(side == 0 ? kImageBlackStone : kImageWhiteStone));
    viewButton_->setProperty(kImageIndexProperty, side == 0 ? kImageBlackStone : kImageWhiteStone);
}

void MainWindow::SetInteractiveLook(bool interactive) {
    for (int c = 0; c < kCommandCount; ++c) {
        if (static_cast<Command>(c) == Command::kStopThinking) continue;
        actions_[c]->setEnabled(interactive);
    }
    // The level list and the level items stay live: the next think takes the change.
    setCursor(interactive ? Qt::PointingHandCursor : Qt::WaitCursor);
}

void MainWindow::SetThinkingClock(bool running) {
    if (running) {
        timer1_->start();
    } else {
        timer1_->stop();
    }
}

int MainWindow::SelectedLevel() const {
    return personComboBox_->currentIndex();
}

void MainWindow::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

std::optional<std::string> MainWindow::ChooseSaveFile() {
    return ChooseFile(this, QFileDialog::AcceptSave, kSaveDialogFilter);
}

std::optional<std::string> MainWindow::ChooseOpenFile() {
    return ChooseFile(this, QFileDialog::AcceptOpen, kOpenDialogFilter);
}

void MainWindow::RedrawBoard() {
    ClearBoardPicture();
    const GameRecord& record = flow_->record();
    for (int i = 0; i < record.moveCount; ++i) DrawStone(i);
    if (record.moveCount > 0) DrawLastMoveMark(record.moveCount - 1);
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::StartNewGame() {
    records_->NewGameCommand();
}

void MainWindow::OpenGame() {
    records_->LoadCommand();
}

void MainWindow::SaveGame() {
    records_->SaveRecord(true);
}

void MainWindow::TakeBack() {
    flow_->TakeBack();
}
void MainWindow::StepForward() {
    flow_->Redo();
}
void MainWindow::GoToEnd() {
    flow_->GoToEnd();
}
void MainWindow::GoToStart() {
    flow_->GoToStart();
}
void MainWindow::StopThinking() {
    flow_->StopThinking();
}
void MainWindow::SearchComputerMove() {
    flow_->ComputerSearchCommand();
}
void MainWindow::Exit() {
    close();
}

void MainWindow::ToggleToolBar1() {
    ToggleToolBar(action(Command::kToolBar1), toolBar1_);
}
void MainWindow::ToggleToolBar2() {
    ToggleToolBar(action(Command::kToolBar2), toolBar2_);
}

void MainWindow::ShowOptionImages() {
    SetImage(action(Command::kOpponent), kImageOpponentFirst + flow_->opponentMode());
    SetImage(action(Command::kSearchNotice), kImageNoticeFirst + flow_->searchNotice());
    SetButtonImage(ruleButton_, stoneImages_, kImageRuleOnStone + flow_->forbiddenOff());
    SetImage(action(Command::kForbiddenRule), kImageRuleFirst + flow_->forbiddenOff());
}

void MainWindow::CycleOpponentMode() {
    flow_->CycleOpponentMode();
    ShowOptionImages();
}

void MainWindow::ToggleSearchNotice() {
    flow_->ToggleSearchNotice();
    ShowOptionImages();
}

void MainWindow::ToggleForbiddenRule() {
    flow_->ToggleForbiddenRule();
    ShowOptionImages();
}

void MainWindow::SelectLevelFromList(int index) {
    if (index >= 0 && index < kLevelChoices) levelActions_[index]->setChecked(true);
}

void MainWindow::SelectLevelFromMenu(int level) {
    levelActions_[level]->setChecked(true);
    for (int i = 0; i < kLevelChoices; ++i) {
        if (levelActions_[i]->isChecked()) {
            personComboBox_->setCurrentIndex(i);
            break;
        }
    }
}

void MainWindow::ShowAboutBox() {
    aboutBox_->exec();
}

void MainWindow::TickThinkingClock() {
    SetPanelText(kPanelClock, flow_->ClockTick());
}

void MainWindow::ShowPointUnderPointer(int x, int y) {
    const MoveCode m = PixelToPoint(geometry_, x, y);
    SetPanelText(kPanelPointer, m == kNoPoint ? std::string() : MoveName(m));
}

void MainWindow::PressBoard(Qt::MouseButton button, int x, int y) {
    flow_->BoardPressed(button == Qt::LeftButton, PixelToPoint(geometry_, x, y));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (records_->CloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
}

}  // namespace quintara
