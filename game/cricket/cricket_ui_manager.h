#pragma once
// The match's interface: the tap-to-play start, the panels the match switches, and the read-outs (ball
// count, per-delivery result with its picture, score, timing slider and word, swing cue, shot buttons).
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace ferrowind {

class CricketUIManager : public fw::Component {
public:
    static inline fw::Ref<CricketUIManager> instance;

    fw::Ref<fw::Object> tapToPlayPanel, gamePlayPanel, AIGamePlayPanel, matchWinPanel, matchFailPanel,
        selectBatterPanel, selectBowlerPanel, myTeamsDeckPanel, teamsPlayerPanel, LoadingPanel;
    fw::Ref<fw::Label> scoreText, AIScoreText, perBallRunText, AIPerBallRunText, timingText, teamText,
        ballsBalledText;
    fw::Ref<fw::Object> runsImageParent, AIRunsImageParent;
    fw::Ref<fw::Image> fadeImage, swingImage;
    std::string inSwingSprite = "in_swing", outSwingSprite = "out_swing";
    fw::Ref<fw::Slider> timingSlider;
    fw::Ref<fw::Image> sliderHandleImage;
    float sliderFillValue = 0;
    fw::Ref<fw::Button> offSideShotButton, legSideShotButton;
    fw::Ref<fw::Object> LiveMainMenu, LiveWin, LiveFailed;
    fw::Ref<fw::Dropdown> selectTeamDropDown;
    // The match's own pause (Escape on the desktop), offering the same rematch and quit as the end screens.
    fw::Ref<fw::Object> pausePanel;

    void StratGame();
    void HandlerPlayer(bool isHide);
    void ShowMyDeckTeams();
    void CloseTeamPanel();
    void ClosePlayerPanel();
    void ShowRunImage();
    void AIShowRunImage();
    void FillTimingSlider(fw::Color color);
    void ResetSlider();
    void ShowTimingText();
    void ResetTimingText();
    void TogglePause();
    bool Started() const { return started_; }

protected:
    void Awake() override;
    void Update() override;

private:
    fw::Routine StartMatchRoutine();
    fw::Routine ShowRunImageHelper();
    fw::Routine AIShowRunImageHelper();
    fw::Routine FillTimingSliderHelper();
    bool started_ = false;
    float pausedScale_ = 1;
};

}  // namespace ferrowind
