// The main window on the offscreen platform: its commands, their buttons and
// menu items, the enabled states, the level and option controls, the tool-bar
// toggles and what the board shows.
#include "ui/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "engine/position.h"
#include "engine/random.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "game/coords.h"
#include "search/search.h"
#include "ui/about_box.h"
#include "ui/board_view.h"

namespace quintara {
namespace {

CellIndex NoThink(int, int) {
    return kNoPoint;
}
void NoStop(bool) {}

// The board picture gen-board draws for the program.
QImage BoardPicture() {
    QImage picture(QUINTARA_BOARD_BMP);
    if (picture.isNull()) qFatal("cannot read %s", QUINTARA_BOARD_BMP);
    return picture;
}

// Every menu reachable from the menu bar, sub-menus included.
std::vector<QMenu*> MainMenus(QMenuBar* bar) {
    std::vector<QMenu*> menus;
    const QList<QAction*> top = bar->actions();
    std::vector<QAction*> pending(top.begin(), top.end());
    while (!pending.empty()) {
        QAction* a = pending.back();
        pending.pop_back();
        if (QMenu* menu = a->menu()) {
            menus.push_back(menu);
            for (QAction* item : menu->actions()) pending.push_back(item);
        }
    }
    return menus;
}

int MainMenuCount(QMenuBar* bar, QAction* action) {
    int count = 0;
    for (QMenu* menu : MainMenus(bar)) count += static_cast<int>(menu->actions().count(action));
    return count;
}

bool IsDark(QRgb p) {
    return qGray(p) < 70;
}
bool IsLight(QRgb p) {
    return qGray(p) > 190;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(LoadTables(ProgramResources()));
        InitEngine();
    }
    void cleanupTestCase() { FreeTables(); }
    void init() {
        ResetPosition();
        window_ = new MainWindow(BoardPicture(), EngineLink{&NoThink, &NoStop});
    }
    void cleanup() { delete window_; }

    void eachCommandHasOneActionSharedByButtonAndMenus_data();
    void eachCommandHasOneActionSharedByButtonAndMenus();
    void popupAndMainMenuWordTheSharedActionsTheirOwnWay();
    void toolButtonsActOnTheRightButtonsRelease_data();
    void toolButtonsActOnTheRightButtonsRelease();
    void notInteractiveLeavesOnlyStopAndTheLevelEnabled();
    void levelListAndLevelMenuStayInStep();
    void optionSwitchesShowTheirValueByImage();
    void toolBarTogglesMoveTheBoardAndResizeTheWindow();
    void boardShowsStonesAndTheMarkOnTheLastOne();
    void leftPressOnTheBoardPlacesAStoneAtThePointer();
    void thinkingClockTicksIntoPanelTwo();
    void aboutBoxHasTheLogoTextAndDefaultButton();
    void shortGameAgainstTheComputerByMousePresses();

  private:
    MainWindow* window_ = nullptr;
};

void MainWindowTest::eachCommandHasOneActionSharedByButtonAndMenus_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("button");  // empty: no tool button
    QTest::addColumn<bool>("inPopup");
    using C = Command;
    QTest::newRow("new game") << int(C::kNewGame) << "NewGameButton" << true;
    QTest::newRow("load") << int(C::kOpenGame) << "OpenGameButton" << true;
    QTest::newRow("save") << int(C::kSaveGame) << "SaveGameButton" << true;
    QTest::newRow("exit") << int(C::kExit) << "" << false;
    QTest::newRow("tool bar 1") << int(C::kToolBar1) << "" << false;
    QTest::newRow("tool bar 2") << int(C::kToolBar2) << "" << false;
    QTest::newRow("take back") << int(C::kTakeBack) << "BackButton" << true;
    QTest::newRow("step forward") << int(C::kRedo) << "ReDoButton" << true;
    QTest::newRow("to start") << int(C::kToStart) << "ToBeginButton" << true;
    QTest::newRow("to end") << int(C::kToEnd) << "ToEndButton" << true;
    QTest::newRow("stop") << int(C::kStopThinking) << "StopThinkButton" << true;
    QTest::newRow("computer search") << int(C::kComputerSearch) << "findbestbutton" << true;
    QTest::newRow("opponent") << int(C::kOpponent) << "csbutton" << false;
    QTest::newRow("search notice") << int(C::kSearchNotice) << "YNbutton" << false;
    QTest::newRow("forbidden rule") << int(C::kForbiddenRule) << "rulebutton" << false;
    QTest::newRow("about") << int(C::kAbout) << "aboutbutton" << false;
}

void MainWindowTest::eachCommandHasOneActionSharedByButtonAndMenus() {
    QFETCH(int, command);
    QFETCH(QString, button);
    QFETCH(bool, inPopup);
    QAction* action = window_->action(static_cast<Command>(command));
    QVERIFY(action != nullptr);
    QCOMPARE(MainMenuCount(window_->menuBar(), action), 1);
    auto* popup = window_->findChild<QMenu*>("mainPopupMenu");
    QCOMPARE(popup->actions().count(action), inPopup ? 1 : 0);
    if (!button.isEmpty()) {
        auto* b = window_->findChild<QToolButton*>(button);
        QVERIFY(b != nullptr);
        QCOMPARE(b->defaultAction(), action);
    }
}

void MainWindowTest::popupAndMainMenuWordTheSharedActionsTheirOwnWay() {
    QAction* takeBack = window_->action(Command::kTakeBack);
    auto* popup = window_->findChild<QMenu*>("mainPopupMenu");
    auto* manDo = window_->findChild<QMenu*>("ManDo");
    emit popup->aboutToShow();
    QCOMPARE(takeBack->text(), QString("悔棋"));
    QCOMPARE(window_->action(Command::kRedo)->text(), QString("打谱"));
    emit manDo->aboutToShow();
    QCOMPARE(takeBack->text(), QString("悔一步&R"));
    QCOMPARE(window_->action(Command::kRedo)->text(), QString("前进一步&N"));
    // The button keeps its hint whatever the caption.
    QCOMPARE(window_->findChild<QToolButton*>("BackButton")->toolTip(), QString("悔棋"));
}

void MainWindowTest::toolButtonsActOnTheRightButtonsRelease_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("anyButton");
    QTest::newRow("new game: left only") << "NewGameButton" << false;
    QTest::newRow("load: any button") << "OpenGameButton" << true;
    QTest::newRow("save: any button") << "SaveGameButton" << true;
    QTest::newRow("take back: left only") << "BackButton" << false;
    QTest::newRow("to end: left only") << "ToEndButton" << false;
    QTest::newRow("stop: click") << "StopThinkButton" << false;
    QTest::newRow("computer search: left only") << "findbestbutton" << false;
    QTest::newRow("about: click") << "aboutbutton" << false;
}

void MainWindowTest::toolButtonsActOnTheRightButtonsRelease() {
    QFETCH(QString, button);
    QFETCH(bool, anyButton);
    auto* b = window_->findChild<QToolButton*>(button);
    QAction* action = b->defaultAction();
    // Only the button-to-action rule is under test here, not the command.
    QObject::disconnect(action, &QAction::triggered, window_, nullptr);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QSignalSpy triggered(action, &QAction::triggered);
    const QPoint inside = b->rect().center();

    QTest::mousePress(b, Qt::RightButton, {}, inside);
    QCOMPARE(triggered.count(), 0);  // nothing on the press
    QTest::mouseRelease(b, Qt::RightButton, {}, inside);
    QCOMPARE(triggered.count(), anyButton ? 1 : 0);

    QTest::mouseClick(b, Qt::MiddleButton, {}, inside);
    QCOMPARE(triggered.count(), anyButton ? 2 : 0);

    const int before = triggered.count();
    QTest::mousePress(b, Qt::LeftButton, {}, inside);
    QCOMPARE(triggered.count(), before);
    QTest::mouseRelease(b, Qt::LeftButton, {}, inside);
    QCOMPARE(triggered.count(), before + 1);

    // A release away from the button does nothing, whatever the button.
    QTest::mousePress(b, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mousePress(b, Qt::RightButton, {}, inside);
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(-20, -20));
    QCOMPARE(triggered.count(), before + 1);
}

void MainWindowTest::notInteractiveLeavesOnlyStopAndTheLevelEnabled() {
    window_->SetInteractiveLook(false);
    for (int c = 0; c < kCommandCount; ++c) {
        const bool isStop = static_cast<Command>(c) == Command::kStopThinking;
        QCOMPARE(window_->action(static_cast<Command>(c))->isEnabled(), isStop);
    }
    QVERIFY(!window_->findChild<QToolButton*>("BackButton")->isEnabled());
    QVERIFY(!window_->findChild<QToolButton*>("rulebutton")->isEnabled());
    QVERIFY(window_->findChild<QToolButton*>("StopThinkButton")->isEnabled());
    QVERIFY(window_->findChild<QComboBox*>("PersonComboBox")->isEnabled());
    for (int level = 0; level < kLevelCount; ++level) {
        QVERIFY(window_->levelAction(level)->isEnabled());
    }
    QCOMPARE(window_->cursor().shape(), Qt::WaitCursor);

    window_->SetInteractiveLook(true);
    for (int c = 0; c < kCommandCount; ++c) {
        QVERIFY(window_->action(static_cast<Command>(c))->isEnabled());
    }
    QCOMPARE(window_->cursor().shape(), Qt::PointingHandCursor);
}

void MainWindowTest::levelListAndLevelMenuStayInStep() {
    auto* list = window_->findChild<QComboBox*>("PersonComboBox");
    QCOMPARE(list->count(), kLevelCount);
    QCOMPARE(list->itemText(0), QString("猪八戒"));
    QCOMPARE(list->itemText(5), QString("Vertexa"));
    auto checkedLevels = [this] {
        QList<int> checked;
        for (int level = 0; level < kLevelCount; ++level) {
            if (window_->levelAction(level)->isChecked()) checked << level;
        }
        return checked;
    };
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(checkedLevels(), QList<int>{0});

    list->setCurrentIndex(2);  // "孙悟空" from the list
    QCOMPARE(checkedLevels(), QList<int>{2});
    QCOMPARE(window_->SelectedLevel(), 2);

    window_->levelAction(5)->trigger();  // "&Vertexa" from the menu
    QCOMPARE(list->currentIndex(), 5);
    QCOMPARE(checkedLevels(), QList<int>{5});
    QCOMPARE(window_->SelectedLevel(), 5);

    // Choosing the checked item again keeps it checked.
    window_->levelAction(5)->trigger();
    QCOMPARE(checkedLevels(), QList<int>{5});
}

void MainWindowTest::optionSwitchesShowTheirValueByImage() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    auto imageOf = [](QObject* o) { return o->property(kImageIndexProperty).toInt(); };
    auto* cs = window_->findChild<QToolButton*>("csbutton");
    QAction* enemy = window_->action(Command::kOpponent);
    QCOMPARE(imageOf(enemy), 9);
    for (int expected : {10, 8, 9}) {
        QTest::mouseClick(cs, Qt::LeftButton);
        QCOMPARE(imageOf(enemy), expected);
        QCOMPARE(cs->icon().cacheKey(), enemy->icon().cacheKey());
        QCOMPARE(window_->flow().opponentMode(), expected - 8);
    }

    auto* yn = window_->findChild<QToolButton*>("YNbutton");
    QAction* searchview = window_->action(Command::kSearchNotice);
    QCOMPARE(imageOf(searchview), 11);
    QTest::mouseClick(yn, Qt::LeftButton);
    QCOMPARE(imageOf(searchview), 12);

    // The rule button shows the stone list's characters, its menu item the tool list's.
    auto* rule = window_->findChild<QToolButton*>("rulebutton");
    QAction* ruleset = window_->action(Command::kForbiddenRule);
    QCOMPARE(imageOf(rule), 3);
    QCOMPARE(imageOf(ruleset), 16);
    QTest::mouseClick(rule, Qt::LeftButton);
    QCOMPARE(window_->flow().forbiddenOff(), 0);
    QCOMPARE(imageOf(rule), 2);
    QCOMPARE(imageOf(ruleset), 15);
    QVERIFY(rule->icon().cacheKey() != ruleset->icon().cacheKey());
}

void MainWindowTest::toolBarTogglesMoveTheBoardAndResizeTheWindow() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    BoardView* board = window_->boardView();
    auto boardTop = [&] { return board->mapTo(window_, QPoint(0, 0)).y(); };
    auto clientTop = [&] { return window_->menuBar()->height(); };
    const int height0 = window_->height();
    const int top0 = window_->boardGeometry().pictureTop;
    QVERIFY(top0 > 0);
    QCOMPARE(boardTop() - clientTop(), top0);
    QCOMPARE(window_->width(), kBoardPictureSize);

    QAction* bar1 = window_->action(Command::kToolBar1);
    QAction* bar2 = window_->action(Command::kToolBar2);
    bar1->trigger();
    QVERIFY(!bar1->isChecked());
    QVERIFY(window_->findChild<QToolBar*>("ToolBar1")->isHidden());
    QTRY_COMPARE(boardTop() - clientTop(), window_->boardGeometry().pictureTop);
    const int top1 = window_->boardGeometry().pictureTop;
    QVERIFY(top1 > 0 && top1 < top0);
    QCOMPARE(window_->height(), height0 - (top0 - top1));

    bar2->trigger();
    QCOMPARE(window_->boardGeometry().pictureTop, 0);
    QTRY_COMPARE(boardTop(), clientTop());
    QCOMPARE(window_->height(), height0 - top0);
    QCOMPARE(window_->width(), kBoardPictureSize);

    // The pointer mapping follows the board: the pixel of H8 names H8.
    const MoveCode h8 = ParseMoveName("H8");
    const PixelPoint p = PointToPixel(window_->boardGeometry(), h8);
    QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y - window_->boardGeometry().pictureTop),
                     board->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    QCOMPARE(window_->PanelText(kPanelPointer), std::string("H8"));

    bar1->trigger();
    bar2->trigger();
    QCOMPARE(window_->boardGeometry().pictureTop, top0);
    QCOMPARE(window_->height(), height0);
    QTRY_COMPARE(boardTop() - clientTop(), top0);
}

void MainWindowTest::boardShowsStonesAndTheMarkOnTheLastOne() {
    const BoardGeometry& g = window_->boardGeometry();
    BoardView* board = window_->boardView();
    const QImage picture = board->picture().convertToFormat(QImage::Format_RGB32);
    auto local = [&](const char* name) {
        const PixelPoint p = PointToPixel(g, ParseMoveName(name));
        return QPoint(p.x - g.pictureLeft, p.y - g.pictureTop);
    };
    auto shown = [&] { return board->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto squareIsBare = [&](const QImage& image, const char* name) {
        const QPoint corner = local(name) - QPoint(kStoneOffset, kStoneOffset + kStoneRaise);
        const QRect square(corner, QSize(kStoneSize, kStoneSize));
        return image.copy(square) == picture.copy(square);
    };

    QVERIFY(shown() == picture);  // an empty record: the bare picture, no mark

    GameRecord& record = window_->flow().record();
    for (const char* name : {"H8", "J10", "A15"}) record.Append(ParseMoveName(name));
    window_->RedrawBoard();
    QImage image = shown();
    // Stones are centred one pixel above their point, a little off the light spot.
    auto stoneCentre = [&](const char* name) { return local(name) + QPoint(2, 1); };
    QVERIFY(IsDark(image.pixel(stoneCentre("H8"))));
    QVERIFY(IsLight(image.pixel(stoneCentre("J10"))));
    const QPoint a15 = local("A15");
    QCOMPARE(image.pixel(a15), qRgb(255, 0, 0));                    // the mark on the last stone
    QCOMPARE(image.pixel(a15 + QPoint(-4, 0)), qRgb(0, 0, 0));      // its one-pixel outline
    QCOMPARE(image.pixel(local("J10")) == qRgb(255, 0, 0), false);  // no mark on J10
    QVERIFY(squareIsBare(image, "C3"));

    // Taking back as the game flow does it: restore the square, mark the new last stone.
    record.StepBack();
    window_->EraseStone(ParseMoveName("A15"));
    window_->DrawLastMoveMark(record.moveCount - 1);
    const QImage incremental = shown();
    QVERIFY(squareIsBare(incremental, "A15"));
    QCOMPARE(incremental.pixel(local("J10")), qRgb(255, 0, 0));
    // ...which is exactly what a full repaint of the record shows (the redo tail unseen).
    window_->RedrawBoard();
    QVERIFY(shown() == incremental);

    window_->ClearBoardPicture();
    QVERIFY(shown() == picture);
}

void MainWindowTest::leftPressOnTheBoardPlacesAStoneAtThePointer() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    window_->flow().CycleOpponentMode();  // two people share the board: no think
    QCOMPARE(window_->flow().opponentMode(), kComputerNeverMoves);
    const BoardGeometry& g = window_->boardGeometry();
    BoardView* board = window_->boardView();
    const MoveCode h8 = ParseMoveName("H8");
    const PixelPoint p = PointToPixel(g, h8);
    // 11 pixels right of and above the line still belong to H8.
    const QPoint local(p.x + 11 - g.pictureLeft, p.y - 11 - g.pictureTop);

    QTest::mouseClick(board, Qt::RightButton, {}, local);
    QCOMPARE(window_->flow().record().moveCount, 0);
    QTest::mouseClick(board, Qt::LeftButton, {}, local);
    QCOMPARE(window_->flow().record().moveCount, 1);
    QCOMPARE(int(window_->flow().record().moves[0]), h8);
    const QImage image = board->grab().toImage();
    QCOMPARE(image.pixel(p.x - g.pictureLeft, p.y - g.pictureTop), qRgb(255, 0, 0));
    QVERIFY(IsDark(image.pixel(p.x - g.pictureLeft + 2, p.y - g.pictureTop + 3)));
    // White is to move now.
    QCOMPARE(window_->findChild<QToolButton*>("viewbutton")->property(kImageIndexProperty).toInt(),
             int(kImageWhiteStone));
}

void MainWindowTest::thinkingClockTicksIntoPanelTwo() {
    auto* timer = window_->findChild<QTimer*>("Timer1");
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    window_->SetThinkingClock(true);
    QVERIFY(timer->isActive());
    for (int second = 0; second < 65; ++second) window_->TickThinkingClock();
    QCOMPARE(window_->PanelText(kPanelClock), std::string("思索.1:5"));
    window_->SetThinkingClock(false);
    QVERIFY(!timer->isActive());
}

void MainWindowTest::aboutBoxHasTheLogoTextAndDefaultButton() {
    AboutBox box;
    QCOMPARE(box.windowTitle(), QString("关于Quintara"));
    auto* memo = box.findChild<QPlainTextEdit*>("AboutMemo");
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->blockCount(), 7);
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::red));
    auto* version = box.findChild<QLabel*>("VersionLabel");
    QVERIFY(version != nullptr);
    QCOMPARE(version->text(), QString("版本 " QUINTARA_VERSION));
    const QRect panel = box.findChild<QFrame*>("Panel1")->geometry();
    QVERIFY(version->geometry().top() >= panel.bottom());
    QVERIFY(version->geometry().left() >= panel.left());
    QVERIFY(box.rect().contains(version->geometry()));
    auto* ok = box.findChild<QPushButton*>("OKButton");
    QVERIFY(!version->geometry().intersects(ok->geometry()));
    QCOMPARE(ok->text(), QString("确定"));
    QVERIFY(ok->isDefault());
    QTimer::singleShot(0, ok, &QPushButton::click);
    QCOMPARE(box.exec(), int(QDialog::Accepted));
}

// What the pump hook saw of the window while the computer was thinking.
struct ThinkObservation {
    MainWindow* window = nullptr;
    int pumps = 0;
    bool stopEnabled = true;
    bool levelEnabled = true;
    bool anyGameCommandEnabled = false;
};
ThinkObservation observed;

void ObservePump() {
    MainWindow* w = observed.window;
    ++observed.pumps;
    observed.stopEnabled &= w->action(Command::kStopThinking)->isEnabled();
    observed.levelEnabled &= w->levelAction(kLevelCount - 1)->isEnabled();
    for (const Command c : {Command::kNewGame, Command::kTakeBack, Command::kComputerSearch,
                            Command::kOpponent, Command::kForbiddenRule}) {
        observed.anyGameCommandEnabled |= w->action(c)->isEnabled();
    }
    QCoreApplication::processEvents();
}

void MainWindowTest::shortGameAgainstTheComputerByMousePresses() {
    MainWindow window(BoardPicture(), SearchEngineLink());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SeedRandom(7);
    observed = ThinkObservation{&window};
    SetPumpHook(&ObservePump);

    const BoardGeometry& g = window.boardGeometry();
    BoardView* board = window.boardView();
    const GameRecord& record = window.flow().record();
    // Black's presses; the computer (White, the weakest level) answers each.
    for (const char* name : {"H8", "G9", "J7", "F10"}) {
        const MoveCode m = ParseMoveName(name);
        if (record.moveCount > 0 && !IsCellEmpty(MoveToCell(m))) continue;
        const PixelPoint p = PointToPixel(g, m);
        QTest::mouseClick(board, Qt::LeftButton, {},
                          QPoint(p.x - g.pictureLeft, p.y - g.pictureTop));
        if (window.flow().gameOver()) break;
        QCOMPARE(record.moveCount % 2, 0);  // the computer has answered
    }
    SetPumpHook(nullptr);

    QVERIFY(record.moveCount >= 6);
    QCOMPARE(engine.stoneCount, record.moveCount);
    for (int i = 0; i < record.moveCount; ++i) {
        QCOMPARE(CellToMove(engine.plies[i].cell), int(record.moves[i]));
    }
    // The later answers were searched, pumping events on the way.
    QVERIFY(observed.pumps > 0);
    QVERIFY(observed.stopEnabled);
    QVERIFY(observed.levelEnabled);
    QVERIFY(!observed.anyGameCommandEnabled);
    QVERIFY(window.action(Command::kNewGame)->isEnabled());

    // A picture of the window after the game, for anyone to look at.
    QVERIFY(window.grab().save(QUINTARA_WINDOW_PICTURE));
}

}  // namespace quintara

QTEST_MAIN(quintara::MainWindowTest)
#include "main_window_test.moc"
