package com.brovik.cryptal;

/**
 * Advertising: rewarded videos and interstitials. Every play is answered by
 * exactly one outcome through the game core's natives. The advertising
 * network answers on a thread of its own, so the outcome is queued for the
 * engine's main thread (AppActivity.runOnGLThread), as the natives require.
 * The answer "playVideo" / "playInterstitial" chooses the outcome: "success"
 * (the default), "fail", or "later" (the harness answers with answerVideo /
 * answerInterstitial).
 */
public final class IronSourceCommunicator {
    private static Thread lastAnswer;

    private IronSourceCommunicator() {}

    public static boolean loadVideoCheck() {
        CallRecord.add("loadVideoCheck");
        return CallRecord.answerBool("loadVideoCheck", true);
    }

    public static boolean loadInterstitialCheck() {
        CallRecord.add("loadInterstitialCheck");
        return CallRecord.answerBool("loadInterstitialCheck", true);
    }

    public static void playVideo() {
        CallRecord.add("playVideo");
        String outcome = CallRecord.answer("playVideo", "success");
        if (!outcome.equals("later")) {
            answerVideo(outcome.equals("success"));
        }
    }

    public static void playInterstitial() {
        CallRecord.add("playInterstitial");
        String outcome = CallRecord.answer("playInterstitial", "success");
        if (!outcome.equals("later")) {
            answerInterstitial(outcome.equals("success"));
        }
    }

    /** The network's verdict on the video, from its own thread. */
    public static synchronized void answerVideo(final boolean watched) {
        answerFromNetworkThread(() -> {
            if (watched) {
                successVideo();
            } else {
                failVideo();
            }
        });
    }

    public static synchronized void answerInterstitial(final boolean shown) {
        answerFromNetworkThread(() -> {
            if (shown) {
                successInterstitial();
            } else {
                failInterstitial();
            }
        });
    }

    /** Waits until the last answer has been queued for the main thread. */
    public static void awaitAnswers() throws InterruptedException {
        Thread thread;
        synchronized (IronSourceCommunicator.class) {
            thread = lastAnswer;
        }
        if (thread != null) {
            thread.join();
        }
    }

    private static void answerFromNetworkThread(final Runnable outcome) {
        lastAnswer = new Thread(() -> AppActivity.runOnGLThread(outcome), "ad-network");
        lastAnswer.start();
    }

    static native void successVideo();

    static native void failVideo();

    static native void successInterstitial();

    static native void failInterstitial();
}
