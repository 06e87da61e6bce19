#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/Position.h"
#include "ui/IActionListener.h"

class mScreen;
class Dialog;
class MsgDlg;
class InputDlg;
class Input2Dlg;
class Menu;
class LoginScr;
class SelectServerScr;
class RegisterScr;
class LanguageScr;
class Readmsg;
class Paint;
class Image;
class mGraphics;
class Scroll;
class Command;

// The one canvas: owns the current screen, dialog and popup menu, runs them every fixed step,
// routes keys and pointer to them and paints them.
class GameCanvas : public IActionListener {
public:
    // ---- core objects
    static inline std::shared_ptr<GameCanvas> instance;
    static inline std::shared_ptr<mScreen> currentScreen;
    static inline std::shared_ptr<Dialog> currentDialog;
    static inline std::shared_ptr<Menu> menu;
    static inline std::shared_ptr<MsgDlg> msgDlg;
    static inline std::shared_ptr<InputDlg> inputDlg;
    static inline std::shared_ptr<Input2Dlg> input2Dlg;
    static inline std::shared_ptr<LoginScr> loginScr;
    static inline std::shared_ptr<SelectServerScr> selectServerScr;
    static inline std::shared_ptr<RegisterScr> registerScr;
    static inline std::shared_ptr<LanguageScr> languageScr;
    static inline std::shared_ptr<Readmsg> msgReader;
    static inline std::shared_ptr<Paint> painter;

    // ---- logical screen size and layout flags (set, never cleared)
    static inline int w = 0, h = 0, halfW = 0, halfH = 0;
    static inline bool isWidth240 = false;
    static inline bool isSmallScreen = false;
    static inline bool isLargeScreen = false;

    // ---- flags
    static inline bool isTouch = true;
    static inline bool lowGraphics = false;  // dust, splash and background effects off
    // While set the current screen is neither updated nor painted. Cleared from the session's
    // collector thread on a lost connection.
    static inline std::atomic<bool> isLoading{false};
    static inline bool isRunning = false;
    static inline bool gameKeysEnabled = true;
    static inline bool isFlashing = false;
    static inline int flashTimer = 0;
    // Set by the session's connect or collector thread; shown on the next update.
    static inline std::atomic<bool> connectionFailed{false};
    static inline bool showMarquee = false;  // the scrolling top bar
    static inline bool isGPRS = true;
    static inline bool showRegisterScr = false;  // show the identity-registration screen
    static inline bool isAltKeyLayout = false;   // desktop key layout chosen by the record "mapKey"

    // ---- timing
    static inline int gameTick = 0;  // 0..10000, drives every blink and animation
    static inline int countdownTicks = 0;
    static inline bool isTick780ms = false;
    static inline bool isTick7800ms = false;
    static inline int64_t lastTick780ms = 0;
    static inline int64_t lastTick7800ms = 0;
    static inline int64_t lastInputTime = 0;  // ms since the epoch

    // ---- images
    static inline std::shared_ptr<Image> spinnerImage;  // a strip of 16 x 16 frames
    static inline std::shared_ptr<Image> errorImage;
    static inline std::array<std::shared_ptr<Image>, 5> borderImages{};
    static inline int borderCornerW = 0, borderCornerH = 0;    // size of border piece 0
    static inline int borderCornerW2 = 0, borderCornerH2 = 0;  // the same, kept for the frame painter
    static inline int borderLineW = 0, borderLineH = 0;        // size of border piece 1
    static inline std::shared_ptr<Image> imgBig4;
    static inline std::shared_ptr<Image> imgPlus12;

    // ---- scene backgrounds (GameCanvasBackground.cpp) ------------------------------------
    static inline int bgType = -1;
    static inline int loadedBgType = -10;
    static inline int bgColor = 0;
    // Empty until the first layered load; then 4 slots, a missing layer left empty.
    static inline std::vector<std::shared_ptr<Image>> bgLayerImages;
    static inline std::array<int, 4> bgLayerWidths{};
    static inline std::array<int, 4> bgLayerShift{};  // right shift of the camera x per layer
    static inline bool bgLayered = false;
    static inline int bgSkyBottom = 0;  // height of the sky fill; reference for sun and clouds
    static inline int skyLayer0Y = 0, skyLayer1Y = 0;  // layers 0 and 1 of types 0 and 1
    static inline int bgLayer0Y = 0, bgLayer1Y = 0;    // layers 0 and 1 of the other types
    static inline int bgLayer2Y = 0, bgLayer3Y = 0;
    static inline std::shared_ptr<Image> sunImage;
    static inline int sunX = 0, sunY = 0;
    static inline std::shared_ptr<Image> cloudImage;
    static inline std::vector<int> cloudX, cloudY;  // 2 clouds, 5 for type 2
    static inline std::shared_ptr<Image> bgMay0, bgMay1, bgCloud0, bgCloud1, bgCloud2;  // type 12

    static void loadBackground(int type);
    static void paintBackground(mGraphics& g);
    static void updateClouds();
    // ---- end of scene backgrounds --------------------------------------------------------

    // ---- dust and water splash effects
    std::array<int, 2> dustX{}, dustY{};
    std::array<int, 2> dustFrame{-1, -1};  // -1: slot free
    static inline std::array<std::array<std::shared_ptr<Image>, 5>, 2> dustImages{};
    static inline bool dustImagesLoaded = false;
    static inline std::array<std::shared_ptr<Image>, 3> waterImages{};
    static inline std::array<int, 2> splashX{}, splashY{};
    static inline std::array<int, 2> splashFrame{-1, -1};

    // ---- marquee
    static inline int marqueeX = 0;
    static inline int marqueeY = 0;
    static inline int marqueeTextWidth = 0;
    static inline std::shared_ptr<Image> marqueeIcon;

    // ---- pending return to the login flow (set from the session's collector thread)
    std::atomic<bool> resetRequested{false};

    // ---- key tables, indexed by game key index
    static constexpr int kKeyCount = 33;
    static inline std::array<bool, kKeyCount> keysPressed{};   // since the last clear
    static inline std::array<bool, kKeyCount> keysReleased{};  // set, never cleared
    static inline std::array<bool, kKeyCount> keysHeld{};
    static inline int lastKeyCode = 0;

    // ---- pointer state, logical pixels
    static inline bool isPointerDown = false;
    static inline bool isPointerClick = false;  // the press has not moved beyond the click distance
    static inline bool isPointerJustReleased = false;
    static inline bool isPointerUsed = false;
    static inline int pointerX = 0, pointerY = 0;
    static inline int pointerPressX = 0, pointerPressY = 0;
    static inline int pointerDragStartX = 0, pointerDragStartY = 0;
    static inline std::array<Position, 4> pointerTrail{};
    static inline int pointerTrailIndex = 0;
    static constexpr int kClickDistance = 9;  // a move of at most this many pixels is still a click

    GameCanvas();

    // The canvas, constructed on first use.
    static std::shared_ptr<GameCanvas> getInstance();
    // Rebuilds the login-flow screens and the two input dialogs for the current logical size.
    void initScreens();

    void update();
    void paint(mGraphics& g);

    // The connection was lost: the next update returns to the login flow.
    static void handleDisconnect();
    void doResetToLoginScr();
    static void connect(int unused);

    // Loads res/x<zoom><path>; none (and an error log line) when it cannot be loaded.
    static std::shared_ptr<Image> loadImage(const std::string& path);
    // The same without the log line: for pictures that are mostly not packaged (the server sends them).
    static std::shared_ptr<Image> loadOptionalImage(const std::string& path);
    static void paintSpinner(int x, int y, mGraphics& g, bool still);
    static void paintMarquee(mGraphics& g);
    static void updateFlash();
    static bool isVisible(int x, int y);
    static void resetTranslate(mGraphics& g);
    static int getWidth();

    void loadDustImages();
    bool addDust(int dir, int x, int y);
    void updateDust();
    void paintDust(mGraphics& g);
    static void loadWaterImages();
    static bool addWaterSplash(int x, int y);

    // ---- action ids answered by perform (GameCanvasDialogs.cpp)
    // Login flow and the canvas's own dialogs.
    static constexpr int kGreetingAction = 1608;        // a greeting of kind 0 from the two-field input
    static constexpr int kGreetingKind1Action = 16081;  // the same, kind 1
    static constexpr int kLuckyDrawAction = 1700;
    static constexpr int kLanguageScreenAction = 8880;
    static constexpr int kDownloadAction = 8881;
    static constexpr int kCloseAction = 8882;  // drops the current dialog
    static constexpr int kSmsAction = 8883;
    static constexpr int kServerBusyAction = 8884;  // back to the server screen
    static constexpr int kExitAction = 8885;
    static constexpr int kWarnUnverifiedAction = 8886;
    static constexpr int kMessageSentAction = 88825;
    static constexpr int kMessageNotSentAction = 88826;
    static constexpr int kSmsSentAction = 88827;
    static constexpr int kSmsFailedAction = 88828;
    // Items.
    static constexpr int kRefineStonesAction = 88813;
    static constexpr int kRefineStonesAnyCoinAction = 88814;
    static constexpr int kUpgradeAction = 88815;
    static constexpr int kTopUpCardAction = 88816;
    static constexpr int kRenameAction = 88829;
    static constexpr int kSplitStackAction = 88835;
    // Party, trade, duel, clan, NPC menus and server questions.
    static constexpr int kAcceptPartyAction = 8887;
    static constexpr int kRefusePartyAction = 8888;
    static constexpr int kAcceptJoinPartyAction = 8889;
    static constexpr int kAnswerQuestionAction = 8890;
    static constexpr int kDeclineQuestionAction = 8891;
    static constexpr int kAcceptTradeAction = 88810;
    static constexpr int kRefuseAction = 88811;
    static constexpr int kAcceptDuelAction = 88812;
    static constexpr int kNpcMenuAction = 88817;
    static constexpr int kInputTextAction = 88818;
    static constexpr int kServerMenuAction = 88819;
    static constexpr int kNpcEntryAction = 88820;
    static constexpr int kNpcSubEntryAction = 88821;
    static constexpr int kNpcEntryChosenAction = 88822;
    static constexpr int kAcceptClanInviteAction = 88830;
    static constexpr int kAcceptJoinClanAction = 88831;
    static constexpr int kClanNoticeAction = 88832;
    static constexpr int kClanContributeAction = 88833;
    static constexpr int kClanWithdrawAction = 88834;
    static constexpr int kAcceptArenaAction = 88840;
    static constexpr int kAcceptClanChallengeAction = 88841;
    static constexpr int kAcceptClanWarAction = 88842;
    static constexpr int kGiveClanItemAction = 88843;
    // The protection code.
    static constexpr int kAskProtectCodeAction = 88836;
    static constexpr int kEnterProtectCodeAction = 88837;
    static constexpr int kChangeProtectCodeAction = 88838;
    static constexpr int kAskCancelProtectAction = 88839;
    static constexpr int kSetProtectCodeAction = 888361;
    static constexpr int kCancelProtectAction = 888391;

    // ---- shared dialogs and their actions (GameCanvasDialogs.cpp)
    // The text with one centre "OK" that closes it; the login screen's automatic login is off.
    static void showOkDialog(const std::string& text);
    static void showOkDialog(const std::string& text, bool) { showOkDialog(text); }
    // The wait box: the text, the spinner and a centre "Cancel" that closes it.
    static void showWaitDialog(const std::string& text);
    static void showWaitDialog();
    // "Please wait" with the spinner and no buttons; it closes itself after 499 updates.
    static void showLoadingDialog();
    // The text with the spinner and no buttons; with closeOnInfo the full-screen wait, closed by
    // the next bottom-ticker message.
    static void showNoticeDialog(const std::string& text, bool closeOnInfo);
    // The text with one centre "OK" that carries the action.
    static void showActionDialog(const std::string& text, int actionId, const ActionObject& p);
    // The text with the two given commands on the left and the right.
    static void showChoiceDialog(const std::string& text, std::shared_ptr<Command> left,
                                 std::shared_ptr<Command> right);
    // "Yes" on the left (and, without a caption, in the centre) and "No" on the right.
    static void showYesNoDialog(const std::string& text, int yesId, const ActionObject& yesP, int noId,
                                const ActionObject& noP);
    void showSmsDialog(const std::string& yesText, const std::string& noText, short number,
                       const std::string& smsText, const std::string& text);
    void showDownloadDialog(const std::string& yesText, const std::string& noText, const std::string& link,
                            const std::string& text);
    // Drops the current dialog, resets the input fields' limits to 500 and the message dialog's
    // close-on-notice flag.
    static void closeDialog();
    // The answers of the shared dialogs: mostly close and send one request.
    void perform(int actionId, const ActionObject& p) override;
    // ---- end of the shared dialogs

    // Empty hooks called by the game screen, the characters and the message dispatcher.
    static void debugLog(const std::string&, int) {}
    static void noop() {}

    // ---- input
    void keyPressed(int code);
    void keyReleased(int code);
    // Typed text from the desktop keyboard (capitals, accented letters): to the focused text field.
    void textTyped(const std::string& text);
    static void dispatchKeyPressed(int code);
    // Escape: closes one level of the topmost of the open dialog, the menu and what the current
    // screen shows; with nothing open it does nothing.
    static void closeTopmost();
    static void dispatchKeyReleased(int code);
    void pointerPressed(int x, int y);
    void pointerDragged(int x, int y);
    void pointerReleased(int x, int y);
    static void clearKeyPressed();
    static void clearKeyHeld();
    static bool isPointerInRect(int x, int y, int w, int h);
    static bool isPointerInArea(int x, int y, int w, int h);
    static bool isPointerInScroll(int x, int y, int w, int h, const Scroll& s);
    static bool isPointerInMapRect(int x, int y, int w, int h);
    static bool isInputIdle();

private:
    void construct();
    static bool dustEffectsOff();
    // perform by concern; each answers false for an id that is not its own.
    static bool performLoginAction(int actionId, const ActionObject& p);
    static bool performItemAction(int actionId, const ActionObject& p);
    static bool performSocialAction(int actionId, const ActionObject& p);
    static bool performProtectAction(int actionId, const ActionObject& p);

    std::shared_ptr<mGraphics> ownGraphics_;  // nothing draws with it
};
