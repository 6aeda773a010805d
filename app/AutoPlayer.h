#pragma once
// AutoPlayer: a built-in player for demos, soak runs and benchmarks
// (--autoplay). Each frame it looks at the running game scene and plays it
// the way a finger would, through the event dispatcher in design points:
// it taps TAP and then PLAY, holds the joystick and steers down (toward a
// pickup beside or below the swordsman when there is one, and ahead of the
// boss room toward the one column its fire leaves open), taps skill
// buttons that are ready, taps through the tutorials, taps away the scroll back after a run,
// closes the promotion view with its close button (never tapping its
// picture, so it sends no click and opens no address), and plays the next
// run when the new scene opens. It draws no random numbers, so a run with --seed and
// --frames is reproducible.
//
// One process-wide instance, driven by a director frame listener.

class CMView;
class GameScene;

class AutoPlayer {
public:
    static AutoPlayer* getInstance();
    // Starts playing when the program was given --autoplay.
    static void startIfAsked();

    void start();
    void stop();
    bool isPlaying() const { return playing_; }
    int getRunsStarted() const { return runsStarted_; }

    // One frame of play (called by the frame listener; tests may call it).
    void onFrame(float dt);

    // The steering ahead of the boss room, whose fire blocks every column but
    // EnemyManager::kBossColumn: from (column, row), with markerRow the last
    // ordinary row before the room (-1 while none is built), the joystick
    // direction toward that column: diagonally down while rows are left,
    // sideways on the last one. -1 when the way is straight down or there
    // is no boss room ahead.
    static int stepTowardBossRoom(int column, int row, int markerRow);

private:
    AutoPlayer() = default;

    static GameScene* runningGameScene();
    void resetForScene(GameScene* scene);
    // Closes the promotion view; true while one is shown.
    bool closePromotion();
    // Taps through a tutorial over the scene; true while one is shown.
    bool closeTutorial(GameScene* scene);
    void playTitle(GameScene* scene);
    void playRun(GameScene* scene, float dt);
    void playGameOver(float dt);
    int chooseDirection() const;
    void holdStick(GameScene* scene, int code);
    void releaseStick();
    void tapReadySkills(GameScene* scene);
    void tap(int touchId, float x, float y);

    bool playing_ = false;
    GameScene* scene_ = nullptr;  // the scene being played; only compared, never used after it goes
    const CMView* promotion_ = nullptr;  // the promotion view last seen; only compared
    float wait_ = 0.0f;
    float skillWait_ = 0.0f;
    float steerWait_ = 0.0f;
    bool stickHeld_ = false;
    int stickCode_ = -1;
    bool skipTapped_ = false;
    float gameOverTime_ = 0.0f;
    int runsStarted_ = 0;
};
