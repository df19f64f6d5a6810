package org.pellora.test;

/** A class the bridge cannot make: it has no constructor without arguments. */
public final class NoDefaultConstructor {
    public NoDefaultConstructor(int unused) {}

    public void invoke(String text) {}
}
