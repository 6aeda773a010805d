package com.brovik.cryptal;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * What the Java layer received from the game core, in order, and the answers
 * its queries give. Each call is recorded as "method(arg,arg)"; a harness
 * reads the record back with take() and sets answers with setAnswer().
 */
public final class CallRecord {
    /** Text with characters of one, two, three and four UTF-8 bytes and a NUL. */
    public static final String SAMPLE =
            "Gr\u00fc\u00dfe \u2603\u2014\u6f22\u5b57 \ud83d\ude00\ud834\udd1e end\u0000!";

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new ConcurrentHashMap<>();
    private static String lastText = "";
    private static final List<WeakReference<String>> tracked = new ArrayList<>();
    private static boolean tracking = false;
    private static int freshCount = 0;

    private CallRecord() {}

    public static synchronized void add(String method, Object... args) {
        StringBuilder entry = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                entry.append(',');
            }
            entry.append(args[i]);
            if (args[i] instanceof String) {
                lastText = (String) args[i];
                track(lastText);
            }
        }
        calls.add(entry.append(')').toString());
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized String[] take() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized boolean lastTextIsSample() {
        return SAMPLE.equals(lastText);
    }

    /**
     * Leak check: from now on every string received, and every string handed
     * out by freshText(), is watched through a weak reference. A string the
     * native side still holds a local reference to stays alive.
     */
    public static synchronized void startTracking() {
        tracked.clear();
        tracking = true;
    }

    /** How many watched strings are still alive after garbage collection. */
    public static int trackedAlive() throws InterruptedException {
        int alive = Integer.MAX_VALUE;
        for (int round = 0; round < 5; ++round) {
            System.gc();
            Thread.sleep(20);
            synchronized (CallRecord.class) {
                alive = 0;
                for (WeakReference<String> ref : tracked) {
                    if (ref.get() != null) {
                        ++alive;
                    }
                }
            }
        }
        synchronized (CallRecord.class) {
            tracking = false;
        }
        return alive;
    }

    /** A new string object on every call (watched while tracking). */
    public static synchronized String freshText() {
        String text = new String("fresh " + (++freshCount));
        track(text);
        return text;
    }

    private static void track(String text) {
        if (tracking) {
            tracked.add(new WeakReference<>(text));
        }
    }

    public static String sample() {
        return SAMPLE;
    }

    public static void setAnswer(String method, String value) {
        answers.put(method, value);
    }

    public static void clearAnswers() {
        answers.clear();
    }

    static String answer(String method, String fallback) {
        return answers.getOrDefault(method, fallback);
    }

    static int answerInt(String method, int fallback) {
        return Integer.parseInt(answer(method, Integer.toString(fallback)));
    }

    static boolean answerBool(String method, boolean fallback) {
        return Boolean.parseBoolean(answer(method, Boolean.toString(fallback)));
    }
}
