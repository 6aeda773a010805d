package com.brovik.cryptal;

/**
 * Game services: sign-in, one leaderboard, achievements. The opens answer 0
 * while the player is not signed in (answer "openLeaderBoard" or
 * "openAchievements" set to 0), 1 otherwise. reconnect is cheap and harmless
 * however often it is called.
 */
public final class GSCommunicator {
    private GSCommunicator() {}

    public static void reconnect() {
        CallRecord.add("reconnect");
    }

    public static int openLeaderBoard(String leaderboardId) {
        CallRecord.add("openLeaderBoard", leaderboardId);
        return CallRecord.answerInt("openLeaderBoard", 1);
    }

    public static int openAchievements() {
        CallRecord.add("openAchievements");
        return CallRecord.answerInt("openAchievements", 1);
    }

    public static void submitScore(String leaderboardId, int score) {
        CallRecord.add("submitScore", leaderboardId, score);
    }

    public static void unLockAchievements(String achievementId) {
        CallRecord.add("unLockAchievements", achievementId);
    }
}
