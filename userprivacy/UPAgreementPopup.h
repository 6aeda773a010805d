#pragma once
// UPAgreementPopup: "Yes, it's GDPR.": the policy text in a scrolling box
// with its scroll bar, and two buttons: the left one disagrees, the right
// one agrees (each picture shows the word of its action). The policy text
// is set in one label per line of the text, so that no single picture of
// a long policy grows past what a graphics card can hold.

#include <string>

#include "userprivacy/UPPopup.h"

namespace eng {
class ScrollView;
}
class UPScrollBar;

class UPAgreementPopup : public UPPopup {
public:
    static constexpr const char* kTitle = "Yes, it's GDPR.";
    static constexpr float kBodySize = 32.0f;
    static constexpr float kBoxWidth = 943.0f;
    static constexpr float kBoxHeight = 630.0f;
    static constexpr float kScrollWidth = kBoxWidth - 43.0f;  // 43 are left for the bar
    static constexpr float kTextSize = 25.0f;
    static constexpr float kTextWidth = kBoxWidth - 90.0f;
    static constexpr float kTextInset = 25.0f;   // left of the text in the box
    static constexpr float kTextBottom = 70.0f;  // room below the text's last line
    // The pictures are swapped on purpose: "pop_btn_agree.png" carries the
    // word DISAGREE and sits left, "pop_btn_disagree.png" carries AGREE.
    static constexpr const char* kLeftPicture = "UserPrivacy/pop_btn_agree.png";
    static constexpr const char* kRightPicture = "UserPrivacy/pop_btn_disagree.png";

    static UPAgreementPopup* create(const std::string& policyText, Action onDisagree,
                                    Action onAgree, float delay);
    const char* getTypeName() const override { return "UPAgreementPopup"; }

    void onAgree();
    void onDisagree();

    const std::string& getPolicyText() const { return policyText_; }
    eng::ScrollView* getScrollView() const { return scrollView_; }
    UPScrollBar* getScrollBar() const { return scrollBar_; }
    // The node that holds the policy text's labels, inside the scroll view.
    eng::Node* getPolicyTextNode() const { return textNode_; }

protected:
    UPAgreementPopup() = default;
    using eng::Node::init;  // the plain form stays visible beside this one
    bool init(const std::string& policyText, Action disagree, Action agree, float delay);

private:
    void buildPolicyBox();
    static eng::Node* makePolicyText(const std::string& text);

    std::string policyText_;
    Action onDisagree_;
    Action onAgree_;
    eng::ScrollView* scrollView_ = nullptr;
    UPScrollBar* scrollBar_ = nullptr;
    eng::Node* textNode_ = nullptr;
};
