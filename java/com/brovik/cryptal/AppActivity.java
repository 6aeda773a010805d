package com.brovik.cryptal;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The application's entry on the Java side: loads the game core library,
 * loads the communicators once the consent flow has ended, and carries work
 * from other threads (advertising callbacks) to the engine's main thread:
 * runOnGLThread queues it and wakes the engine, which then runs
 * runGLEvents() on its main thread.
 */
public final class AppActivity {
    private static final ConcurrentLinkedQueue<Runnable> glEvents = new ConcurrentLinkedQueue<>();
    private static final boolean coreLoaded = loadCore();
    private static boolean communicatorsLoaded = false;

    private AppActivity() {}

    /** The core is given by path (property "cryptal.gamecore") or found by name. */
    private static boolean loadCore() {
        try {
            String path = System.getProperty("cryptal.gamecore");
            if (path != null && !path.isEmpty()) {
                System.load(path);
            } else {
                System.loadLibrary("gamecore");
            }
            return true;
        } catch (UnsatisfiedLinkError | SecurityException e) {
            return false;
        }
    }

    public static boolean isCoreLoaded() {
        return coreLoaded;
    }

    public static synchronized void loadCommunicator() {
        communicatorsLoaded = true;
        CallRecord.add("loadCommunicator");
    }

    public static synchronized boolean areCommunicatorsLoaded() {
        return communicatorsLoaded;
    }

    /** Any thread: runs the task on the engine's main thread, soon. */
    public static void runOnGLThread(Runnable task) {
        glEvents.add(task);
        if (coreLoaded) {
            nativeWakeGLThread();
        }
    }

    /** Engine's main thread: runs the queued tasks. */
    public static void runGLEvents() {
        Runnable task;
        while ((task = glEvents.poll()) != null) {
            task.run();
        }
    }

    private static native void nativeWakeGLThread();
}
