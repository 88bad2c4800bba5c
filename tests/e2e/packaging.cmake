# End-to-end tests of the packaging area: kelvo_add_e2e(<name> <script>)
