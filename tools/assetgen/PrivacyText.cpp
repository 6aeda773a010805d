/*
 * Supplies the wording of the game's privacy notice as one constant string, with no input, state
 * or formatting step. The title comes first, then a line on the date, an introduction, nine
 * numbered sections under headings in capitals, and a closing line. Blank lines separate the
 * paragraphs, and each paragraph is a single long line, so whatever displays the text has to wrap
 * it.
 */
#include "tools/assetgen/PrivacyText.h"

namespace assetgen {

// Each call builds a new string with the same contents, which the caller owns. The wording makes
// statements about how the game behaves: what is stored on the device, what is sent over the
// network, how advertisements are chosen, and periods such as 24 months for promotion counts and
// 30 days for server logs. Nothing here ties those statements to the code that does the work, so a
// change to either has to be carried over to the other by hand. The text holds no version number
// of its own; it refers to the one shown beside it.
std::string PrivacyText::text() {
    // In a raw string every character counts. The title follows the opening bracket directly, so
    // there is no blank first line, and the closing bracket on its own line leaves one newline at
    // the end. Indenting the paragraphs to match the code would put those spaces into the notice.
    // Quotes and backslashes need no escaping, but a closing bracket followed at once by a double
    // quote ends the string. The introduction has the two the other way round, quote first and
    // then bracket, which is harmless.
    return R"(PRIVACY POLICY OF CRYPTAL

Last updated: the version number shown with this notice.

This policy explains what information the game Cryptal ("the game", "we", "us") and the services built into it handle, why they handle it, how long it is kept and what choices you have. It applies to the game on your phone or tablet. Please read it together with the agreement popup: you can agree or disagree, and you can change your choice later in your device settings.

1. WHAT THE GAME KEEPS ON YOUR DEVICE

Progress file. Your progress is stored in a small database file in the game's private storage on your device: your upgrade levels (armor, damage, skills and items), the jewels, keys and treasure boxes you hold, the swords you own, the sword you have selected and your best distance. This file never leaves your device through us. If you uninstall the game, the file is deleted with it.

Settings. The game stores a few settings on your device: whether music and sound effects are on, which side of the screen the joystick is on, whether the tutorials have been shown, whether a rating reminder has been shown, and the version of this policy that you have answered. They exist only to make the game behave as you left it.

Cached pictures. Pictures of other games that we show in our own promotion screen are downloaded once and kept in the game's storage so that they need not be downloaded again.

Install identifier. The first time the game starts, our promotion service gives the installation a random identifier, which the game keeps in a small file. It identifies this installation of the game, not you as a person, and it is not linked to your name, e-mail address or phone number.

2. WHAT IS SENT OVER THE NETWORK, AND WHY

Policy server. When the game starts it asks our policy server whether a newer version of this policy exists. The request contains the game's identifier, your country code as reported by your device and the policy version you last answered. We use it only to show you the current policy in your region.

Cross-promotion. To show you our other games, the game sends our promotion service the install identifier, the platform, your country code, a device identifier used for counting installs, and short notices when a promotion is shown, tapped or when an advertisement was watched. We use these counts to decide which promotions to show and how often, and to measure whether they work. We do not sell this information.

Game services. If you sign in to your platform's game services, the game sends your best distance to the leaderboard and reports the achievements you unlock. This is handled by the game-services provider under its own privacy policy; we receive no personal information from it. You can play without signing in.

Cloud backup. When the platform offers it, your upgrade levels, jewel counts and owned swords can be mirrored to your platform account so that they can be restored on a new device.

3. ADVERTISING

The game shows rewarded videos (for example, to earn free keys) and, now and then, full-screen advertisements between runs. They are delivered by an advertising network. To choose and measure advertisements, the network may use your device's advertising identifier, a resettable identifier provided by the operating system, together with technical information such as the device model, operating system version, language and approximate location derived from the network address.

If you agree to this policy, advertisements may be personalised to your interests. If you disagree, or if you turn on "opt out of interest-based ads" in your device settings, the advertisements you see are not personalised; you will still see advertisements, but they are chosen without your advertising profile. The game checks this device setting and asks you to match it to your answer.

You can reset your advertising identifier or opt out of interest-based advertising at any time in your device settings (for example: Settings - Google - Ads).

4. CHILDREN

The game is not directed at children under the age of 13 (or the age set by the law of your country). We do not knowingly collect personal information from children. If you believe a child has given us personal information, contact us and we will delete it.

5. HOW LONG WE KEEP INFORMATION

Information on your device is kept until you uninstall the game or clear its data. Counts sent to our promotion service are kept in aggregate for up to 24 months and are then deleted. The policy server keeps no record of your requests beyond ordinary server logs, which are deleted after 30 days.

6. YOUR RIGHTS

Depending on where you live (for example under the GDPR in the European Union), you have the right to ask what information we hold about your installation, to have it corrected or deleted, to object to its use and to withdraw your consent at any time. Withdrawing consent does not affect what was done before. To use these rights, contact us with your install identifier, which the game can show you on request. You also have the right to complain to your data protection authority.

7. SECURITY

All requests to our services are made over encrypted connections where the platform allows it. Your progress file stays in the private storage of the game, which other applications cannot read.

8. CHANGES TO THIS POLICY

When this policy changes, the game shows the new version the next time it starts and asks for your answer again. The version you answered is stored on your device.

9. CONTACT

If you have any question about this policy or about your information, please contact the developer through the support address shown on the game's store page.

Thank you for playing Cryptal.
)";
}

}  // namespace assetgen
